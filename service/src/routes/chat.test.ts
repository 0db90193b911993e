import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { recordEvents } from '../../test-support/event-recorder';

let service: TestService;
let events: ReturnType<typeof recordEvents>;
let user: Account;
beforeAll(async () => {
  service = await startTestService({ agentPaceMs: 0 });
  events = recordEvents(service.hub);
});
beforeEach(async () => {
  user = await service.signUp();
});
afterAll(() => service.close());

type RunEvent = { type: string; [field: string]: any };
const call = (method: string, path: string, body?: unknown) => service.api(method, path, { token: user.token, body });
const runBody = (content: string) => ({
  threadId: 't-1',
  runId: 'r-1',
  state: {},
  messages: [{ id: 'm-1', role: 'user', content }],
  tools: [],
  context: [],
  forwardedProps: {},
});

async function run(content: string, { query = '', base = service.base, token = user.token } = {}): Promise<RunEvent[]> {
  const response = await fetch(`${base}/chat/agui${query}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
    body: JSON.stringify(runBody(content)),
  });
  expect(response.status).toBe(200);
  expect(response.headers.get('content-type')).toMatch(/^text\/event-stream/);
  const frames = (await response.text()).split('\n\n').filter(Boolean);
  return frames.map((frame) => {
    expect(frame).toMatch(/^data: /);
    return JSON.parse(frame.slice(6));
  });
}

const toolCalls = (frames: RunEvent[]) =>
  frames
    .filter((event) => event.type === 'TOOL_CALL_START')
    .map((start) => ({
      name: start.toolCallName,
      args: JSON.parse(frames.filter((e) => e.type === 'TOOL_CALL_ARGS' && e.toolCallId === start.toolCallId).map((e) => e.delta).join('')),
      result: frames.find((e) => e.type === 'TOOL_CALL_RESULT' && e.toolCallId === start.toolCallId)?.content,
    }));
const textOf = (frames: RunEvent[], type = 'TEXT_MESSAGE_CONTENT') => frames.filter((e) => e.type === type).map((e) => e.delta).join('');
const board = async () => (await call('GET', '/board')).body.columns.map((column: any) => column.cards.map((card: any) => card.title));

describe('assistant run', () => {
  it('finalises the sprint for real: reads the board, files Done into history, pays and tells the board', async () => {
    for (const [title, list] of [['Feita', 'Done'], ['Aberta', 'To Do']]) await call('POST', '/board/cards', { title, difficulty: 1, list });
    events.take(user.user_id);
    const frames = await run('Finalizar sprint: finalize a sprint atual do meu quadro.');
    expect(frames[0]).toMatchObject({ type: 'RUN_STARTED', threadId: 't-1', runId: 'r-1' });
    expect(frames.at(-1)).toMatchObject({ type: 'RUN_FINISHED', threadId: 't-1', runId: 'r-1' });
    expect(textOf(frames, 'REASONING_MESSAGE_CONTENT')).toContain('finalizar a sprint');
    const [view, finalize] = toolCalls(frames);
    expect(view).toMatchObject({ name: 'view_board', args: {} });
    expect(view.result).toContain('- (1) Feita [Done]');
    expect(finalize.name).toBe('finalize_sprint');
    expect(finalize.result).toMatch(/^✅ Sprint 1 finalizada: 1 tarefa\(s\) movida\(s\) para o histórico, \+5 EXP\.$/);
    expect(textOf(frames)).toContain(finalize.result);
    expect(await board()).toEqual([['Aberta'], [], []]);
    expect(events.take(user.user_id)).toContain('SPRINT:FINALIZED');
    expect((await call('GET', '/board/stats')).body.sprints_finalized).toBe(1);

    // Nothing left in Done: the tool answers the refusal and the run still ends normally.
    const again = await run('Finalizar sprint');
    expect(toolCalls(again)[1].result).toBe('⚠️ Nenhuma tarefa em Done para finalizar a sprint.');
    expect(again.at(-1)!.type).toBe('RUN_FINISHED');
  });

  it('creates the card it is asked for, paying its energy and publishing CARD', async () => {
    events.take(user.user_id);
    const frames = await run('Crie uma tarefa "Revisar capítulo 3"');
    expect(toolCalls(frames)).toEqual([
      { name: 'create_card', args: { title: 'Revisar capítulo 3', difficulty: 2, list: 'To Do' }, result: expect.stringMatching(/^✅ Tarefa criada/) },
    ]);
    expect(await board()).toEqual([['Revisar capítulo 3'], [], []]);
    // What the person asked is remembered before the run acts on it.
    expect(events.take(user.user_id)).toEqual(['MEMORY:WRITTEN', 'CARD:CREATED', 'STAMINA:SPENT']);
  });

  it('gives the same run for the same message, apart from fresh ids', async () => {
    const shape = (frames: RunEvent[]) => frames.map(({ type, delta, content, toolCallName }) => ({ type, delta, content, toolCallName }));
    expect(shape(await run('Olá, tudo bem?'))).toEqual(shape(await run('Olá, tudo bem?')));
  });

  it('streams a guided study session when asked with ?mestre=1', async () => {
    const frames = await run('SESSÃO GUIADA INICIADA: 25 min\nCard: Cálculo\nMe ajude a estudar nesta sessão.', { query: '?mestre=1' });
    expect(textOf(frames)).toContain('Em 25 minutos para **Cálculo**');
  });

  it('ends with RUN_ERROR when asked to fail, after what it already said', async () => {
    const frames = await run('Simule uma falha, por favor');
    expect(textOf(frames)).toBe('Começando a responder… ');
    expect(frames.at(-1)).toMatchObject({ type: 'RUN_ERROR', message: expect.stringContaining('falha simulada') });
  });

  it.each([
    ['no thread', { ...runBody('oi'), threadId: undefined }, 'threadId'],
    ['no messages', { ...runBody('oi'), messages: [] }, 'messages'],
    ['a message without text', { ...runBody('oi'), messages: [{ role: 'user', content: 3 }] }, 'messages'],
    ['a message of another role', { ...runBody('oi'), messages: [{ role: 'system', content: 'x' }] }, 'messages'],
  ])('refuses a run with %s', async (_case, body, field) => {
    const answer = await call('POST', '/chat/agui', body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail[0].loc).toEqual(['body', field]);
  });

  it('refuses a run without a valid token before streaming', async () => {
    const answer = await service.api('POST', '/chat/agui', { token: 'nope', body: runBody('oi') });
    expect(answer.status).toBe(401);
  });
});

describe('a paced run', () => {
  let slow: TestService;
  beforeAll(async () => {
    slow = await startTestService({ agentPaceMs: 40 });
  });
  afterAll(() => slow.close());

  async function openRun(token: string, content: string, signal?: AbortSignal) {
    const response = await fetch(`${slow.base}/chat/agui`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${token}` },
      body: JSON.stringify(runBody(content)),
      signal,
    });
    return response.body!.getReader();
  }

  it('stops acting once the client goes away: a stopped request creates no card', async () => {
    const account = await slow.signUp();
    const controller = new AbortController();
    const reader = await openRun(account.token, 'Crie uma tarefa "Nunca criada"', controller.signal);
    await reader.read();
    controller.abort();
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const cards = (await slow.api('GET', '/board', { token: account.token })).body.columns.flatMap((column: any) => column.cards);
    expect(cards).toEqual([]);
  });

  it('answers RUN_ERROR with status 401 when the session ends mid-run', async () => {
    const account = await slow.signUp();
    const reader = await openRun(account.token, 'Explique em detalhes como estudar');
    await reader.read();
    await slow.api('POST', '/test-controls/expire-token', { body: { token: account.token } });
    let text = '';
    for (let chunk = await reader.read(); !chunk.done; chunk = await reader.read()) text += new TextDecoder().decode(chunk.value);
    const last = JSON.parse(text.trim().split('\n\n').at(-1)!.slice(6));
    expect(last).toMatchObject({ type: 'RUN_ERROR', status: 401 });
  });
});

describe('titles, speech and status', () => {
  it.each([
    ['the first words of the first sentence', 'crie uma tarefa para revisar o capítulo três amanhã. Depois…', '', 'Crie uma tarefa para revisar o'],
    ['the answer when the user wrote nothing usable', '  ', 'Seu quadro tem 3 tarefas.', 'Seu quadro tem 3 tarefas'],
    ['a fallback when both are empty', '', '', 'Conversa'],
    ['no markdown marks', '**Resumo** do `board`', '', 'Resumo do board'],
  ])('titles a conversation with %s', async (_case, user_text, assistant_text, title) => {
    expect((await call('POST', '/chat/title', { user_text, assistant_text })).body).toEqual({ title });
  });

  it('speaks a text as WAV audio and reports the assistant and speech as available', async () => {
    const response = await fetch(`${service.base}/chat/tts`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json', Authorization: `Bearer ${user.token}` },
      body: JSON.stringify({ text: 'Olá, tudo bem?' }),
    });
    expect(response.headers.get('content-type')).toBe('audio/wav');
    const wav = Buffer.from(await response.arrayBuffer());
    expect(wav.subarray(0, 4).toString('latin1')).toBe('RIFF');
    expect(wav.subarray(8, 12).toString('latin1')).toBe('WAVE');
    expect((await call('POST', '/chat/tts', { text: ' ' })).status).toBe(422);
    expect((await call('GET', '/chat/status')).body).toEqual({ online: true });
    expect((await call('GET', '/chat/tts/status')).body).toEqual({ enabled: true });
  });
});

describe('university session', () => {
  it('connects with a session cookie, keeps no copy of it in the clear, and disconnects', async () => {
    expect((await call('GET', '/brightspace/status')).body).toEqual({ configured: false, valid: false, user: null });
    const cookie = 'd2lSessionVal=abcDEF123456; d2lSecureSessionVal=XYZ987654321';
    expect((await call('POST', '/brightspace/session', { cookie })).body).toEqual({ user: 'Ana', unique_name: 'Ana' });
    expect((await call('GET', '/brightspace/status')).body).toEqual({ configured: true, valid: true, user: 'Ana' });
    const stored = JSON.stringify(service.db.prepare('SELECT * FROM university_sessions').all());
    expect(stored).not.toContain('abcDEF123456');
    expect(stored).not.toContain('XYZ987654321');
    expect((await call('DELETE', '/brightspace/session')).status).toBe(204);
    expect((await call('GET', '/brightspace/status')).body.configured).toBe(false);
  });

  it.each([
    ['without the session cookie', 'd2lSecureSessionVal=XYZ987654321', 400],
    ['with a malformed session value', 'd2lSessionVal=a b', 400],
    ['with an empty text', '   ', 422],
  ])('refuses a cookie %s and stays disconnected', async (_case, cookie, status) => {
    expect((await call('POST', '/brightspace/session', { cookie })).status).toBe(status);
    expect((await call('GET', '/brightspace/status')).body.configured).toBe(false);
  });
});
