import { ApiError } from './api-error';
import { fakeFetch, fakeSession } from './testing/fake-service';
import { createTransport } from './transport';

function setup(answer: () => Response | Promise<Response>, baseUrl = 'http://svc.test/api/v1/') {
  const { fetch, sent } = fakeFetch(answer);
  const { session, source } = fakeSession();
  const transport = createTransport({ baseUrl, session: source, fetch });
  return { transport, sent, session };
}

async function failure(promise: Promise<unknown>): Promise<ApiError> {
  const error = await promise.then(
    () => {
      throw new Error('expected a failure');
    },
    (caught: unknown) => caught,
  );
  expect(error).toBeInstanceOf(ApiError);
  return error as ApiError;
}

describe('request', () => {
  it('joins a base with a trailing slash with one slash and sends the bearer token as JSON', async () => {
    const { transport, sent } = setup(() => Response.json({ cards: [] }));
    await expect(transport.request('/board', { method: 'POST', body: '{}', headers: { 'X-Extra': '1' } })).resolves.toEqual({
      cards: [],
    });
    expect(sent[0].url).toBe('http://svc.test/api/v1/board');
    expect(sent[0].headers).toEqual({ 'Content-Type': 'application/json', 'X-Extra': '1', Authorization: 'Bearer token-a' });
  });

  it('sends no Authorization without a token and no content type for a multipart form', async () => {
    const { transport, sent, session } = setup(() => Response.json({}));
    session.currentToken = null;
    await transport.request('/voice/transcribe', { method: 'POST', body: new FormData() });
    expect(sent[0].headers).toEqual({});
  });

  it('returns null for 204 and a blob when asked for one', async () => {
    expect(await setup(() => new Response(null, { status: 204 })).transport.request('/notes/1', { method: 'DELETE' })).toBeNull();
    const blob = await setup(() => new Response('%PDF')).transport.request<Blob>('/pdf', { responseType: 'blob' });
    expect(await blob.text()).toBe('%PDF');
  });

  it.each([
    ['a text detail', Response.json({ detail: 'Card not found' }, { status: 404 }), 'Card not found', 404, 'Card not found'],
    ['a detail with a message', Response.json({ detail: { message: 'Quota', code: 7 } }, { status: 429 }), 'Quota', 429, { message: 'Quota', code: 7 }],
    [
      'a detail list',
      Response.json({ detail: [{ msg: 'field required' }] }, { status: 422 }),
      'Request failed',
      422,
      [{ msg: 'field required' }],
    ],
    ['no detail', Response.json({ error: 'x' }, { status: 500 }), 'Request failed', 500, undefined],
    [
      'a proxy page that is not JSON',
      new Response('<html>bad gateway</html>', { status: 502, statusText: 'Bad Gateway' }),
      'Request failed',
      502,
      'Bad Gateway',
    ],
  ])('turns an error answer with %s into the error shape', async (_case, response, message, status, detail) => {
    const error = await failure(setup(() => response.clone()).transport.request('/board'));
    expect({ message: error.message, status: error.status, detail: error.detail }).toEqual({ message, status, detail });
  });

  it('signs out on 401 and fails with "Unauthorized"', async () => {
    const unauthorized = vi.fn();
    window.addEventListener('auth:unauthorized', unauthorized);
    const error = await failure(setup(() => Response.json({ detail: 'expired' }, { status: 401 })).transport.request('/board'));
    window.removeEventListener('auth:unauthorized', unauthorized);
    expect({ message: error.message, status: error.status }).toEqual({ message: 'Unauthorized', status: 401 });
    expect(unauthorized).toHaveBeenCalledTimes(1);
    expect((unauthorized.mock.calls[0][0] as CustomEvent).detail).toEqual({ status: 401 });
  });

  it('discards an answer that arrives after the session changed, even a success', async () => {
    let answer!: (response: Response) => void;
    const { transport, session } = setup(() => new Promise<Response>((resolve) => (answer = resolve)));
    const pending = transport.request('/board');
    session.currentToken = null; // signed out while waiting
    answer(Response.json({ cards: ['other account'] }));
    const error = await failure(pending);
    expect({ message: error.message, status: error.status }).toEqual({ message: 'A sessão mudou durante a solicitação.', status: 499 });
  });

  it('discards a body that finished reading after the session changed', async () => {
    const { transport, session } = setup(
      () =>
        new Response(
          new ReadableStream({
            start(controller) {
              controller.enqueue(new TextEncoder().encode('{"a":'));
              setTimeout(() => {
                session.currentToken = 'token-b';
                controller.enqueue(new TextEncoder().encode('1}'));
                controller.close();
              }, 5);
            },
          }),
        ),
    );
    expect((await failure(transport.request('/board'))).status).toBe(499);
  });

  it('hands an answer back unread, with the same headers and guard, and tells when the session changed', async () => {
    const { transport, sent, session } = setup(() => new Response('data: {}\n\n', { status: 401 }));
    const unauthorized = vi.fn();
    window.addEventListener('auth:unauthorized', unauthorized);
    const opened = await transport.open('/chat/agui', { method: 'POST', body: '{}' });
    window.removeEventListener('auth:unauthorized', unauthorized);
    expect(sent[0].headers).toEqual({ 'Content-Type': 'application/json', Authorization: 'Bearer token-a' });
    // The caller reads the status and the body itself; a 401 is its to report.
    expect([opened.response.status, await opened.response.text(), unauthorized.mock.calls.length]).toEqual([401, 'data: {}\n\n', 0]);
    expect(opened.current()).toBe(true);
    session.currentToken = 'token-b';
    expect(opened.current()).toBe(false);

    let answer!: (response: Response) => void;
    const late = setup(() => new Promise<Response>((resolve) => (answer = resolve)));
    const pending = late.transport.open('/chat/tts');
    late.session.currentToken = null;
    answer(new Response('audio'));
    expect((await failure(pending)).status).toBe(499);
  });

  it('lets network failures through as they are', async () => {
    const { transport } = setup(() => Promise.reject(new TypeError('Failed to fetch')));
    await expect(transport.request('/board')).rejects.toThrow(TypeError);
  });
});

describe('upload', () => {
  it('sends only the Authorization header and returns the JSON body', async () => {
    const { transport, sent } = setup(() => Response.json({ id: 's1' }));
    await expect(transport.upload('/study/tracks/by-id/t1/sources', new FormData())).resolves.toEqual({ id: 's1' });
    expect(sent[0]).toMatchObject({ method: 'POST', headers: { Authorization: 'Bearer token-a' } });
  });

  it.each([
    [Response.json({ detail: 'formato não suportado' }, { status: 415 }), 'formato não suportado'],
    [new Response('too big', { status: 413 }), 'arquivo grande demais para o servidor'],
    [new Response('', { status: 502 }), 'servidor indisponível (deploy em andamento?)'],
    [new Response('', { status: 503 }), 'servidor indisponível (deploy em andamento?)'],
    [new Response('', { status: 504 }), 'tempo esgotado no upload'],
    [new Response('', { status: 500, statusText: 'Internal Server Error' }), 'falha 500 — Internal Server Error'],
    [Response.json({ detail: [{ msg: 'x' }] }, { status: 422 }), 'falha 422'],
  ])('explains a failed upload (%#)', async (response, message) => {
    const error = await failure(setup(() => response.clone()).transport.upload('/x', new FormData()));
    expect({ message: error.message, status: error.status }).toEqual({ message, status: response.status });
  });

  it('fails with its own text when the session changed during the upload', async () => {
    let answer!: (response: Response) => void;
    const { transport, session } = setup(() => new Promise<Response>((resolve) => (answer = resolve)));
    const pending = transport.upload('/x', new FormData());
    session.currentToken = 'token-b';
    answer(Response.json({}));
    const error = await failure(pending);
    expect({ message: error.message, status: error.status }).toEqual({ message: 'A sessão mudou durante o upload.', status: 499 });
  });
});

describe('eventsStreamUrl', () => {
  it('carries the encoded token, or an empty one when signed out', () => {
    const { transport, session } = setup(() => Response.json({}));
    session.currentToken = 'a+b/c';
    expect(transport.eventsStreamUrl()).toBe('http://svc.test/api/v1/events/stream?token=a%2Bb%2Fc');
    session.currentToken = null;
    expect(transport.eventsStreamUrl()).toBe('http://svc.test/api/v1/events/stream?token=');
  });
});
