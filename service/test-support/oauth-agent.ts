import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';
import { UnauthorizedError, type OAuthClientProvider } from '@modelcontextprotocol/sdk/client/auth.js';
import type { OAuthClientInformationMixed, OAuthClientMetadata, OAuthTokens } from '@modelcontextprotocol/sdk/shared/auth.js';

/** What an agent keeps between runs, in memory: its registration, tokens and the verifier of its pending code. */
export class MemoryOAuthProvider implements OAuthClientProvider {
  client?: OAuthClientInformationMixed;
  saved?: OAuthTokens;
  verifier = '';
  /** The address the agent would open in the person's browser. */
  authorizationUrl?: URL;

  constructor(
    readonly redirectUrl = 'http://127.0.0.1:7777/callback',
    private readonly name = 'Agente Professor',
  ) {}

  get clientMetadata(): OAuthClientMetadata {
    return { client_name: this.name, redirect_uris: [this.redirectUrl], grant_types: ['authorization_code', 'refresh_token'], response_types: ['code'] };
  }
  state() { return 'estado-do-agente'; }
  clientInformation() { return this.client; }
  saveClientInformation(info: OAuthClientInformationMixed) { this.client = info; }
  tokens() { return this.saved; }
  saveTokens(tokens: OAuthTokens) { this.saved = tokens; }
  redirectToAuthorization(url: URL) { this.authorizationUrl = url; }
  saveCodeVerifier(verifier: string) { this.verifier = verifier; }
  codeVerifier() { return this.verifier; }
}

export const mcpAddress = (serviceUrl: string) => new URL('/mcp/', serviceUrl);

/** A connection with the agent's OAuth provider; undefined when the server asked for authorization first. */
export async function connectWithOAuth(serviceUrl: string, provider: OAuthClientProvider): Promise<{ client?: Client; transport: StreamableHTTPClientTransport }> {
  const transport = new StreamableHTTPClientTransport(mcpAddress(serviceUrl), { authProvider: provider });
  const client = new Client({ name: 'agente-oauth', version: '1.0.0' });
  try {
    await client.connect(transport);
    return { client, transport };
  } catch (error) {
    if (error instanceof UnauthorizedError) return { transport };
    throw error;
  }
}
