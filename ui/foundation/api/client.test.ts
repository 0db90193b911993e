import { createApiClient, type ApiClient } from './client';
import { fakeFetch, fakeSession } from './testing/fake-service';
import { CLIENT_METHOD_TABLE as TABLE } from './testing/method-table';

const BASE = 'http://svc.test/api/v1';

function setup(userId: string | null = 'u1') {
  const { fetch, sent } = fakeFetch(() => Response.json({}));
  const { source } = fakeSession('tok', userId);
  return { api: createApiClient({ baseUrl: BASE, session: source, fetch }), sent };
}

describe('the client object', () => {
  it.each(TABLE)('%s(%j) sends %s %s', async (name, args, http, path, body) => {
    const { api, sent } = setup();
    await (api[name as keyof ApiClient] as (...values: unknown[]) => Promise<unknown>)(...args);
    expect(sent).toHaveLength(1);
    const [request] = sent;
    expect({
      method: request.method,
      path: request.url.slice(BASE.length),
      body: typeof request.body === 'string' ? JSON.parse(request.body) : request.body,
    }).toEqual({ method: http, path, body });
  });

  it('sends files as multipart forms with the expected parts', async () => {
    const { api, sent } = setup();
    const file = new File(['%PDF'], 'paper.pdf');
    await api.uploadPaperReview(file);
    await api.uploadPaperReview(file, { title: 'Título', level: 3, forceNew: true });
    await api.transcribeVoice(new Blob(['ogg']));
    await api.addTrackSourceFile('t1', file);
    const parts = sent.map((request) => [request.method, request.url.slice(BASE.length), [...(request.body as FormData).keys()]]);
    expect(parts).toEqual([
      ['POST', '/paper-reviews/upload', ['file', 'level', 'force_new']],
      ['POST', '/paper-reviews/upload', ['file', 'title', 'level', 'force_new']],
      ['POST', '/voice/transcribe', ['audio']],
      ['POST', '/study/tracks/by-id/t1/sources', ['file']],
    ]);
    const [first, second, voice] = sent.map((request) => request.body as FormData);
    expect([first.get('level'), first.get('force_new'), second.get('title'), second.get('force_new')]).toEqual(['5', 'false', 'Título', 'true']);
    expect((voice.get('audio') as File).name).toBe('voice');
  });

  it('fails a path that needs the user before sending anything when the session has none', async () => {
    const { api, sent } = setup(null);
    const unauthorized = vi.fn();
    window.addEventListener('auth:unauthorized', unauthorized);
    await expect(api.getGameProfile()).rejects.toMatchObject({ message: 'Sessão sem usuário — entre novamente', status: undefined });
    window.removeEventListener('auth:unauthorized', unauthorized);
    expect(sent).toHaveLength(0);
    expect((unauthorized.mock.calls[0][0] as CustomEvent).detail).toEqual({ status: 401 });
  });
});
