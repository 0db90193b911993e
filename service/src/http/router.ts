import type { IncomingMessage, ServerResponse } from 'node:http';

export type HttpMethod = 'GET' | 'POST' | 'PUT' | 'PATCH' | 'DELETE';

export type RequestContext = {
  method: HttpMethod;
  params: Record<string, string>;
  query: URLSearchParams;
  /** The parsed JSON body (undefined when the request had none). */
  body: unknown;
  req: IncomingMessage;
  res: ServerResponse;
};

export type Reply = { status: number; body?: unknown };
export const STREAMING = Symbol('streaming');
/** A handler answers (or resolves) with a JSON value (200), a reply(status, body), or STREAMING when it wrote the response itself. */
export type Handler = (request: RequestContext) => unknown;

const REPLY = Symbol('reply');
export const reply = (status: number, body?: unknown): Reply => ({ status, body, [REPLY]: true }) as Reply;
export const isReply = (value: unknown): value is Reply =>
  typeof value === 'object' && value !== null && REPLY in value;

type Route = { method: HttpMethod; segments: string[]; handler: Handler };
export type RouteMatch =
  | { kind: 'found'; handler: Handler; params: Record<string, string> }
  | { kind: 'wrong-method' }
  | { kind: 'none' };

/** Paths are written with {name} placeholders, e.g. "/board/cards/{card}/move". */
export class Router {
  private readonly routes: Route[] = [];

  add(method: HttpMethod, path: string, handler: Handler): void {
    this.routes.push({ method, segments: path.split('/').filter(Boolean), handler });
  }
  get(path: string, handler: Handler) { this.add('GET', path, handler); }
  post(path: string, handler: Handler) { this.add('POST', path, handler); }
  put(path: string, handler: Handler) { this.add('PUT', path, handler); }
  patch(path: string, handler: Handler) { this.add('PATCH', path, handler); }
  delete(path: string, handler: Handler) { this.add('DELETE', path, handler); }

  match(method: string, path: string): RouteMatch {
    const parts = path.split('/').filter(Boolean);
    let pathMatched = false;
    // Literal segments win over placeholders, so "/board/cards/bulk" is not taken for a card id.
    let best: { route: Route; params: Record<string, string>; literals: number } | undefined;
    for (const route of this.routes) {
      const params = matchSegments(route.segments, parts);
      if (!params) continue;
      pathMatched = true;
      if (route.method !== method) continue;
      const literals = route.segments.filter((segment) => !segment.startsWith('{')).length;
      if (!best || literals > best.literals) best = { route, params, literals };
    }
    if (best) return { kind: 'found', handler: best.route.handler, params: best.params };
    return pathMatched ? { kind: 'wrong-method' } : { kind: 'none' };
  }
}

function matchSegments(pattern: string[], parts: string[]): Record<string, string> | undefined {
  if (pattern.length !== parts.length) return undefined;
  const params: Record<string, string> = {};
  for (let index = 0; index < pattern.length; index += 1) {
    const segment = pattern[index];
    if (segment.startsWith('{') && segment.endsWith('}')) {
      let value: string;
      try {
        value = decodeURIComponent(parts[index]);
      } catch {
        return undefined;
      }
      params[segment.slice(1, -1)] = value;
    } else if (segment !== parts[index]) {
      return undefined;
    }
  }
  return params;
}
