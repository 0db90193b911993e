import { createServer, type IncomingMessage, type ServerResponse } from 'node:http';
import type { AddressInfo } from 'node:net';
import { applyCors } from './http/cors';
import { HttpError } from './http/http-error';
import { readJsonBody } from './http/json-body';
import { isMultipart } from './http/multipart-body';
import { isReply, Router, STREAMING, type HttpMethod } from './http/router';
import { EventHub } from './events/event-hub';
import { isJourneyEvent, recordEvent } from './events/event-log';
import { TokenStore } from './auth/token-store';
import { openDatabase, type Db } from './store/database';
import { ROUTE_MODULES } from './routes/route-modules';
import { testControlRoutes } from './routes/test-controls';
import { isAgentPath } from './mcp/agent-endpoint';
import { agentApp, isOAuthPath, type AgentApp } from './mcp/agent-app';
import { builtInAppOrigin } from './app-origin';
import { gateModuleRoute } from './auth/module-gate';
import { scheduleDailyLessons } from './domain/study/daily-lessons';
import type { ServiceContext, ServiceOptions } from './service-context';

export const API_PREFIX = '/api/v1';

export type RunningService = {
  url: string;
  port: number;
  db: Db;
  dataDir: string;
  hub: EventHub;
  close(): Promise<void>;
};

export type StartOptions = Partial<ServiceOptions> & { port?: number; dataDir?: string };

function sendJson(res: ServerResponse, status: number, body: unknown): void {
  if (status === 204 || body === undefined) {
    res.writeHead(status).end();
    return;
  }
  const text = JSON.stringify(body);
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text) });
  res.end(text);
}

const BODY_METHODS = new Set(['POST', 'PUT', 'PATCH', 'DELETE']);

async function handle(ctx: ServiceContext, router: Router, agents: AgentApp, req: IncomingMessage, res: ServerResponse): Promise<void> {
  const url = URL.canParse(req.url ?? '/', 'http://127.0.0.1') ? new URL(req.url ?? '/', 'http://127.0.0.1') : undefined;
  // Discovery, registration and tokens are open to any agent, browser-based ones included.
  if (url && isOAuthPath(url.pathname)) return agents(req, res);
  if (applyCors(req, res)) return;
  if (!url) throw new HttpError(400, 'Bad Request');
  if (isAgentPath(url.pathname)) return agents(req, res);
  if (!url.pathname.startsWith(`${API_PREFIX}/`)) throw new HttpError(404, 'Not Found');
  const path = url.pathname.slice(API_PREFIX.length);
  const route = router.match(req.method ?? 'GET', path);
  if (route.kind === 'none') throw new HttpError(404, 'Not Found');
  if (route.kind === 'wrong-method') throw new HttpError(405, 'Method Not Allowed');
  gateModuleRoute(ctx, path, req);
  // A multipart upload is left unread for its route, which streams it.
  const body = BODY_METHODS.has(req.method ?? '') && !isMultipart(req) ? await readJsonBody(req) : undefined;
  const result = await route.handler({
    method: req.method as HttpMethod,
    params: route.params,
    query: url.searchParams,
    body,
    req,
    res,
  });
  if (result === STREAMING) return;
  if (isReply(result)) sendJson(res, result.status, result.body);
  else sendJson(res, 200, result);
}

/** Starts the service on 127.0.0.1 (port 0 picks a free one). */
export async function startService(options: StartOptions = {}): Promise<RunningService> {
  const { db, dataDir } = openDatabase(options.dataDir);
  const hub = new EventHub((userId, event) => {
    if (isJourneyEvent(event)) recordEvent(db, userId, event);
  });
  const ctx: ServiceContext = {
    db,
    hub,
    tokens: new TokenStore(db),
    options: {
      testControls: options.testControls ?? false,
      signupEnabled: options.signupEnabled ?? true,
      heartbeatMs: options.heartbeatMs ?? 15_000,
      jobStepMs: options.jobStepMs ?? 1500,
      agentPaceMs: options.agentPaceMs ?? 30,
      now: options.now ?? (() => new Date()),
      dailyLessonCheckMs: options.dailyLessonCheckMs ?? 60_000,
    },
  };
  const router = new Router();
  for (const register of ROUTE_MODULES) register(router, ctx);
  if (ctx.options.testControls) testControlRoutes(router, ctx);
  const stopDailyLessons = scheduleDailyLessons(ctx);

  // The authorization server names itself by the address it listens on, known once it does.
  let agents: AgentApp = (_req, res) => void res.writeHead(503).end();
  const server = createServer((req, res) => {
    handle(ctx, router, agents, req, res).catch((error: unknown) => {
      if (res.headersSent) {
        res.end();
        return;
      }
      if (error instanceof HttpError) return sendJson(res, error.status, { detail: error.detail });
      console.error(error);
      sendJson(res, 500, { detail: 'Internal Server Error' });
    });
  });
  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(options.port ?? 0, '127.0.0.1', resolve);
  });
  const port = (server.address() as AddressInfo).port;
  agents = agentApp(ctx, `http://127.0.0.1:${port}`, builtInAppOrigin());
  return {
    url: `http://127.0.0.1:${port}`,
    port,
    db,
    dataDir,
    hub,
    close: async () => {
      stopDailyLessons();
      hub.closeAll();
      server.closeAllConnections();
      await new Promise<void>((resolve) => server.close(() => resolve()));
      db.close();
    },
  };
}
