import { describe, expect, it } from 'vitest';
import { Router, type Handler } from './router';

const named = (name: string): Handler => () => name;

function routerWith(...routes: [method: 'GET' | 'POST', path: string][]) {
  const router = new Router();
  for (const [method, path] of routes) router.add(method, path, named(`${method} ${path}`));
  return router;
}

describe('router', () => {
  const router = routerWith(
    ['GET', '/notes/{id}'],
    ['GET', '/notes/tags'],
    ['POST', '/board/cards/{card}/move'],
    ['GET', '/game/daily/{user}/{date}'],
  );

  it.each([
    ['GET', '/notes/tags', 'GET /notes/tags', {}],
    ['GET', '/notes/42', 'GET /notes/{id}', { id: '42' }],
    ['GET', '/game/daily/u%201/2026-01-02/', 'GET /game/daily/{user}/{date}', { user: 'u 1', date: '2026-01-02' }],
    ['POST', '/board/cards/abc/move', 'POST /board/cards/{card}/move', { card: 'abc' }],
  ])('%s %s goes to %s', (method, path, name, params) => {
    const match = router.match(method, path);
    expect(match.kind).toBe('found');
    if (match.kind !== 'found') return;
    expect(match.handler({} as never)).toBe(name);
    expect(match.params).toEqual(params);
  });

  it.each([
    ['DELETE', '/notes/tags', 'wrong-method'],
    ['GET', '/board/cards/abc/move', 'wrong-method'],
    ['GET', '/notes', 'none'],
    ['GET', '/notes/%E0%A4%A', 'none'],
    ['GET', '/notes/1/extra', 'none'],
  ])('%s %s is %s', (method, path, kind) => {
    expect(router.match(method, path).kind).toBe(kind);
  });
});
