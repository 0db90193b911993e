import type { IncomingMessage, ServerResponse } from 'node:http';
import { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import { StreamableHTTPServerTransport } from '@modelcontextprotocol/sdk/server/streamableHttp.js';
import type { ServiceContext } from '../service-context';
import type { AgentHolder } from './agent-tools';
import { registerCardTools } from './card-tools';
import { registerTrackTools } from './track-tools';

/** Where outside agents reach the service; this path lives beside the REST prefix, not under it. */
export const MCP_PATH = '/mcp/';

export const isAgentPath = (pathname: string) => pathname === MCP_PATH || pathname === MCP_PATH.slice(0, -1);

/** One server per request, for the holder its credential names at that moment. */
function agentServer(ctx: ServiceContext, holder: AgentHolder): McpServer {
  const server = new McpServer({ name: 'orvel', version: '1.0.0' });
  registerCardTools(server, ctx, holder);
  registerTrackTools(server, ctx, holder);
  return server;
}

// The endpoint keeps no sessions and sends nothing unasked, so it offers no event stream to open
// (GET) and no session to end (DELETE): the transport's answer for both is 405.
function refuseMethod(res: ServerResponse): void {
  const body = JSON.stringify({ jsonrpc: '2.0', error: { code: -32000, message: 'Method not allowed: this endpoint answers POST only.' }, id: null });
  res.writeHead(405, { Allow: 'POST', 'Content-Type': 'application/json' }).end(body);
}

/**
 * Answers one request of an agent whose credential was already checked. The transport reads the
 * body itself, so malformed JSON gets the protocol's own parse error.
 */
export async function handleAgentRequest(ctx: ServiceContext, req: IncomingMessage, res: ServerResponse, holder: AgentHolder): Promise<void> {
  if (req.method !== 'POST') return refuseMethod(res);
  const server = agentServer(ctx, holder);
  const transport = new StreamableHTTPServerTransport({ sessionIdGenerator: undefined, enableJsonResponse: true });
  res.on('close', () => {
    void transport.close();
    void server.close();
  });
  await server.connect(transport);
  await transport.handleRequest(req, res);
}
