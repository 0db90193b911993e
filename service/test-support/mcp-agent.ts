import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { StreamableHTTPClientTransport } from '@modelcontextprotocol/sdk/client/streamableHttp.js';

/** An outside agent connected with a key pasted into its configuration, as the integrations page shows. */
export async function agentWithKey(serviceUrl: string, key: string): Promise<Client> {
  const client = new Client({ name: 'agente-de-teste', version: '1.0.0' });
  const transport = new StreamableHTTPClientTransport(new URL('/mcp/', serviceUrl), {
    requestInit: { headers: { Authorization: `Bearer ${key}` } },
  });
  await client.connect(transport);
  return client;
}

export const toolText = (result: unknown) => (result as { content: { text: string }[] }).content[0].text;
