import type { IncomingMessage, ServerResponse } from 'node:http';
import { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import { StreamableHTTPServerTransport } from '@modelcontextprotocol/sdk/server/streamableHttp.js';
import { z } from 'zod';
import type { ServiceContext } from '../service-context';
import { bearerToken } from '../auth/require-user';
import { authenticateKey, type KeyHolder } from '../domain/integrations/access-keys';
import type { Scope } from '../domain/integrations/scopes';
import { cardView, COLUMN_NAMES, createCard, DIFFICULTIES, openCards } from '../domain/board-cards';
import { listTracks, trackView } from '../domain/study/study-tracks';
import { readJsonBody } from '../http/json-body';
import { HttpError } from '../http/http-error';
import { moduleIsOn, moduleOffMessage } from '../auth/module-gate';

/** Where outside agents reach the service; this path lives beside the REST prefix, not under it. */
export const MCP_PATH = '/mcp';

export const isAgentPath = (pathname: string) => pathname === MCP_PATH || pathname === `${MCP_PATH}/`;

const asText = (value: unknown) => ({ content: [{ type: 'text' as const, text: JSON.stringify(value, null, 2) }] });
const refusal = (text: string) => ({ isError: true, content: [{ type: 'text' as const, text }] });

/** One server per request, holding only what the key's scopes allow. */
function agentServer(ctx: ServiceContext, holder: KeyHolder): McpServer {
  const server = new McpServer({ name: 'orvel', version: '1.0.0' });
  const guarded =
    <A extends unknown[]>(scope: Scope, run: (...args: A) => unknown) =>
    async (...args: A) => {
      if (!holder.scopes.includes(scope)) return refusal(`Permissão insuficiente: este acesso não tem ${scope}.`);
      if (scope.startsWith('study:') && !moduleIsOn(ctx.db, holder.userId, 'study')) return refusal(moduleOffMessage('study'));
      try {
        return asText(await run(...args));
      } catch (error) {
        const message = error instanceof HttpError ? JSON.stringify(error.detail) : 'Falha ao executar a ferramenta.';
        return { isError: true, content: [{ type: 'text' as const, text: message }] };
      }
    };

  server.registerTool(
    'list_cards',
    { description: 'Lista os cards abertos do board (requer cards:read).' },
    guarded('cards:read', () => openCards(ctx.db, holder.userId).map((card) => cardView(card))),
  );
  server.registerTool(
    'create_card',
    {
      description: 'Cria um card no board (requer cards:write).',
      inputSchema: {
        title: z.string().trim().min(1).max(200),
        list: z.enum(COLUMN_NAMES as [string, ...string[]]).default('To Do'),
        difficulty: z.number().int().refine((value) => (DIFFICULTIES as readonly number[]).includes(value)).default(1),
      },
    },
    guarded('cards:write', ({ title, list, difficulty }: { title: string; list: string; difficulty: number }) =>
      createCard(ctx, holder.userId, { title, list, difficulty }).card,
    ),
  );
  server.registerTool(
    'list_tracks',
    { description: 'Lista as trilhas de estudo (requer study:read).' },
    guarded('study:read', () => listTracks(ctx.db, holder.userId).map(trackView)),
  );
  return server;
}

function refuse(res: ServerResponse, status: number, message: string): void {
  const body = JSON.stringify({ jsonrpc: '2.0', error: { code: -32001, message }, id: null });
  const headers: Record<string, string> = { 'Content-Type': 'application/json' };
  if (status === 401) headers['WWW-Authenticate'] = 'Bearer realm="orvel-mcp"';
  res.writeHead(status, headers).end(body);
}

/** Answers one request of the agent endpoint: only a live access key opens it. */
export async function handleAgentRequest(ctx: ServiceContext, req: IncomingMessage, res: ServerResponse): Promise<void> {
  const key = bearerToken({ req });
  const holder = key ? authenticateKey(ctx.db, key) : undefined;
  if (!holder) return refuse(res, 401, 'Chave de acesso ausente, revogada ou expirada.');
  const body = req.method === 'POST' ? await readJsonBody(req) : undefined;
  const server = agentServer(ctx, holder);
  const transport = new StreamableHTTPServerTransport({ sessionIdGenerator: undefined, enableJsonResponse: true });
  res.on('close', () => {
    void transport.close();
    void server.close();
  });
  await server.connect(transport);
  await transport.handleRequest(req, res, body);
}
