import { ApiError } from '../../foundation/api/api-error';
import type { OpenedResponse } from '../../foundation/api/transport';
import { streamRun, type OpenCall } from './run-request';
import type { RunEvent } from './run-frames';

const run = { threadId: 't1', runId: 'r1', guided: false, message: { id: 'm1', content: 'Oi' } };
const opening = (response: Response | Promise<Response>, current = () => true): OpenCall =>
  vi.fn(async () => ({ response: await response, current }) as OpenedResponse);

async function outcomeOf(open: OpenCall, signal = new AbortController().signal) {
  const events: RunEvent[] = [];
  const outcome = await streamRun(open, run, signal, (batch) => events.push(...batch));
  return { outcome, events };
}

describe('sending a run', () => {
  it('posts the last user message alone, with ?mestre=1 for a guided thread', async () => {
    const open = opening(new Response('data: {"type":"RUN_FINISHED"}\n\n'));
    await streamRun(open, { ...run, guided: true }, new AbortController().signal, () => undefined);
    const [path, init] = vi.mocked(open).mock.calls[0];
    expect(path).toBe('/chat/agui?mestre=1');
    expect(JSON.parse(String(init?.body))).toEqual({
      threadId: 't1',
      runId: 'r1',
      state: {},
      messages: [{ id: 'm1', role: 'user', content: 'Oi' }],
      tools: [],
      context: [],
      forwardedProps: {},
    });
  });

  it.each([
    ['a text detail', Response.json({ detail: 'Cota esgotada' }, { status: 429 }), 'Cota esgotada'],
    ['a detail with a message', Response.json({ detail: { message: 'Manutenção' } }, { status: 503 }), 'Manutenção'],
    ['a detail list', Response.json({ detail: [{ msg: 'x' }] }, { status: 422 }), 'Não foi possível enviar a mensagem (HTTP 422).'],
    ['a body that is not JSON', new Response('<html>', { status: 502 }), 'Não foi possível enviar a mensagem (HTTP 502).'],
    ['a success without a body', new Response(null, { status: 200 }), 'Não foi possível enviar a mensagem (HTTP 200).'],
  ])('fails with %s', async (_case, response, message) => {
    expect((await outcomeOf(opening(response))).outcome).toEqual({ kind: 'failed', message });
  });

  it('signs out on a refused token, before or during the stream', async () => {
    const signOut = vi.fn();
    window.addEventListener('auth:unauthorized', signOut);
    expect((await outcomeOf(opening(new Response(null, { status: 401 })))).outcome).toEqual({
      kind: 'failed',
      message: 'Sua sessão expirou. Entre novamente.',
    });
    const during = await outcomeOf(opening(new Response('data: {"type":"RUN_ERROR","message":"x","status":401}\n\n')));
    expect(during.events).toHaveLength(1);
    window.removeEventListener('auth:unauthorized', signOut);
    expect(signOut).toHaveBeenCalledTimes(2);
  });

  it('drops a run whose session changed, before the answer or while reading it', async () => {
    const changedBefore: OpenCall = async () => {
      throw new ApiError('A sessão mudou durante a solicitação.', 499);
    };
    expect((await outcomeOf(changedBefore)).outcome).toEqual({ kind: 'dropped' });
    const reading = await outcomeOf(opening(new Response('data: {"type":"RUN_STARTED"}\n\n'), () => false));
    expect(reading).toEqual({ outcome: { kind: 'dropped' }, events: [] });
  });

  it('tells a stop from a network failure', async () => {
    const stopped = new AbortController();
    stopped.abort();
    const aborting: OpenCall = async () => {
      throw new DOMException('aborted', 'AbortError');
    };
    expect((await outcomeOf(aborting, stopped.signal)).outcome).toEqual({ kind: 'cancelled' });
    const offline: OpenCall = async () => {
      throw new TypeError('Failed to fetch');
    };
    expect((await outcomeOf(offline)).outcome).toEqual({ kind: 'failed', message: 'Failed to fetch' });
  });
});
