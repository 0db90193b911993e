import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { EventStream } from '../../foundation/live/event-stream';
import type { StreamStatus } from '../../foundation/live/live-event';
import { EventStreamContext } from '../../foundation/live/window-event-stream';
import { HuntContext, type HuntContextValue } from '../../game/hunts/hunt-context';
import type { ArchitectRequest } from './conversation-types';
import ArchitectPage from './architect-page';

// The conversation's rules against a stand-in service whose run streams are fed by the test.
const service = vi.hoisted(() => ({
  chatStatus: vi.fn(),
  ttsStatus: vi.fn(),
  chatTitle: vi.fn(),
  getGameProfile: vi.fn(),
  getBoardStats: vi.fn(),
  brightspaceStatus: vi.fn(),
  brightspaceConnect: vi.fn(),
  brightspaceDisconnect: vi.fn(),
  open: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));
vi.mock('../../foundation/session/current-session', () => ({ currentSession: { userId: () => 'u1', token: () => 'tok' } }));

interface FedRun {
  path: string;
  body: { threadId: string; messages: { content: string }[] };
  send(...events: object[]): void;
  end(): void;
}

let runs: FedRun[];
let speech: (text: string) => Response;

function feedRuns() {
  runs = [];
  speech = () => new Response('RIFF', { status: 200 });
  service.open.mockImplementation(async (path: string, init: { body: string; signal?: AbortSignal }) => {
    if (path === '/chat/tts') return { response: speech(JSON.parse(init.body).text), current: () => true };
    let controller!: ReadableStreamDefaultController<Uint8Array>;
    const body = new ReadableStream<Uint8Array>({ start: (c) => void (controller = c) });
    init.signal?.addEventListener('abort', () => controller.error(new DOMException('aborted', 'AbortError')));
    runs.push({
      path,
      body: JSON.parse(init.body),
      send: (...events) => controller.enqueue(new TextEncoder().encode(events.map((event) => `data: ${JSON.stringify(event)}\n\n`).join(''))),
      end: () => controller.close(),
    });
    return { response: new Response(body), current: () => true };
  });
}

const hunt = (value: Partial<HuntContextValue> = {}) => ({ hunt: null, openPanel: vi.fn(), ...value }) as unknown as HuntContextValue;

function renderPage(props: { request?: ArchitectRequest | null; consumed?: () => void; compact?: boolean; huntValue?: HuntContextValue } = {}) {
  const consumed = props.consumed ?? vi.fn();
  const page = (request: ArchitectRequest | null) => (
    <HuntContext.Provider value={props.huntValue ?? hunt()}>
      <ArchitectPage initialRequest={request} onRequestConsumed={consumed} compact={props.compact ?? false} go={vi.fn()} />
    </HuntContext.Provider>
  );
  const view = render(page(props.request ?? null));
  return { ...view, consumed, rerenderWith: (request: ArchitectRequest | null) => view.rerender(page(request)) };
}

const type = (text: string) => fireEvent.change(screen.getByRole('textbox', { name: 'Escreva sua mensagem' }), { target: { value: text } });
async function ask(text: string) {
  type(text);
  fireEvent.click(screen.getByRole('button', { name: 'Enviar' }));
  await waitFor(() => expect(runs.length).toBeGreaterThan(0));
  return runs.at(-1)!;
}
const stored = (threadId: string) => JSON.parse(localStorage.getItem(`arquiteto_chat_v1:${threadId}`) ?? '[]');
const threadTitles = () => JSON.parse(localStorage.getItem('arquiteto_sessions_v1') ?? '[]').map((thread: { title: string }) => thread.title);

describe('ArchitectPage', { timeout: 20_000 }, () => {
  let played: HTMLMediaElement[];
  beforeEach(() => {
    feedRuns();
    played = [];
    service.chatStatus.mockResolvedValue({ online: true });
    service.ttsStatus.mockResolvedValue({ enabled: true });
    service.chatTitle.mockResolvedValue({ title: 'Resumo do quadro' });
    service.getGameProfile.mockResolvedValue({ level: 3, stamina_current: 90, stamina_max: 120 });
    service.getBoardStats.mockResolvedValue({ streak_days: 0, cards_completed_week: 4 });
    service.brightspaceStatus.mockResolvedValue({ configured: false, valid: false, user: null });
    vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
      played.push(this);
      return Promise.resolve();
    });
    vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => undefined);
    URL.createObjectURL = vi.fn(() => 'blob:audio');
    URL.revokeObjectURL = vi.fn();
  });
  afterEach(() => vi.restoreAllMocks());

  it('streams an answer with its tool at work, then titles the thread and reads the answer aloud', async () => {
    renderPage();
    await screen.findByText('online');
    expect(screen.getByText('Lv 3')).toBeTruthy();
    // "Geral" is in view first; its title is fixed, so the test talks in the new conversation.
    fireEvent.click(screen.getByRole('button', { name: /^Nova conversa\s*\d/ }));
    expect(screen.queryByText(/^Sequência/)).toBeNull();
    const run = await ask('  Resumo do board  ');
    expect(run.body.messages.map((message) => message.content)).toEqual(['Resumo do board']);
    expect(screen.getByText('Preparando sua resposta…')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Parar' })).toBeTruthy();

    act(() => run.send({ type: 'RUN_STARTED' }, { type: 'TOOL_CALL_START', toolCallId: 'c1', toolCallName: 'view_board' }, { type: 'TOOL_CALL_ARGS', toolCallId: 'c1', delta: '{"col' }));
    const chip = await screen.findByRole('status', { name: '' });
    await waitFor(() => expect(chip.textContent).toContain('Tarefas{"col'));
    act(() => run.send({ type: 'TOOL_CALL_RESULT', toolCallId: 'c1', content: '📋 **To Do** (1):\n- (2) Ler capítulo [To Do]' }, { type: 'TEXT_MESSAGE_CONTENT', delta: 'Seu quadro tem ' }, { type: 'TEXT_MESSAGE_CONTENT', delta: 'uma tarefa.' }));
    const panel = await screen.findByRole('region', { name: 'Tarefas' });
    expect(within(panel).getByText('Ler capítulo')).toBeTruthy();
    await screen.findByText('Seu quadro tem uma tarefa.');

    act(() => {
      run.send({ type: 'RUN_FINISHED' });
      run.end();
    });
    await screen.findByRole('button', { name: 'Enviar' });
    await waitFor(() => expect(threadTitles()).toContain('Resumo do quadro'));
    expect(service.chatTitle).toHaveBeenCalledWith({ user_text: 'Resumo do board', assistant_text: 'Seu quadro tem uma tarefa.' });
    await waitFor(() => expect(played).toHaveLength(1));
    expect([played[0].playbackRate, played[0].preservesPitch]).toEqual([1.15, true]);
    expect(screen.getByRole('button', { name: 'parar' })).toBeTruthy();
    // The stored answer carries no live flags.
    const [, answer] = stored(run.body.threadId);
    expect(answer).toMatchObject({ role: 'assistant', content: 'Seu quadro tem uma tarefa.', tools: [{ name: 'view_board', result: expect.any(String) }] });
    expect('streaming' in answer).toBe(false);
  });

  it('says when the storage is full and a turn could not be kept, and stops saying it once turns are kept again', async () => {
    const setItem = Storage.prototype.setItem;
    let full = true;
    vi.spyOn(Storage.prototype, 'setItem').mockImplementation(function (this: Storage, key: string, value: string) {
      if (full && key.startsWith('arquiteto_chat_v1:')) throw new DOMException('full', 'QuotaExceededError');
      setItem.call(this, key, value);
    });
    renderPage();
    await screen.findByText('online');
    const run = await ask('Guarde isto');
    const notice = await screen.findByText(/^O armazenamento do aparelho está cheio: a última mensagem desta conversa não foi guardada/);
    expect(notice.getAttribute('role')).toBe('alert');
    expect(stored(run.body.threadId)).toEqual([]);

    full = false;
    act(() => {
      run.send({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Guardado.' }, { type: 'RUN_FINISHED' });
      run.end();
    });
    await waitFor(() => expect(stored(run.body.threadId).map((message: { content: string }) => message.content)).toEqual(['Guarde isto', 'Guardado.']));
    expect(screen.queryByText(/^O armazenamento do aparelho está cheio/)).toBeNull();
  });

  it('says "reconectando" while the event stream retries, though the last poll said online, and asks again once it is back', async () => {
    let status: StreamStatus = 'live';
    const listeners = new Set<(next: StreamStatus) => void>();
    const stream = {
      subscribe: () => () => undefined,
      subscribeStatus: (listener: (next: StreamStatus) => void) => (listeners.add(listener), () => listeners.delete(listener)),
      getStatus: () => status,
    } as unknown as EventStream;
    const setStatus = (next: StreamStatus) => act(() => ((status = next), listeners.forEach((listener) => listener(next))));
    render(
      <EventStreamContext.Provider value={stream}>
        <HuntContext.Provider value={hunt()}>
          <ArchitectPage initialRequest={null} onRequestConsumed={vi.fn()} compact={false} go={vi.fn()} />
        </HuntContext.Provider>
      </EventStreamContext.Provider>,
    );
    await screen.findByText('online');
    setStatus('reconnecting');
    expect(screen.queryByText('online')).toBeNull();
    expect(screen.getByText('reconectando')).toBeTruthy();
    setStatus('degraded');
    expect(screen.getByText('indisponível')).toBeTruthy();
    const asked = service.chatStatus.mock.calls.length;
    setStatus('live');
    await screen.findByText('online');
    expect(service.chatStatus.mock.calls.length).toBeGreaterThan(asked);
  });

  it('stops on "Parar", and "Tentar de novo" resends the last user message without the failed answer', async () => {
    renderPage();
    const first = await ask('Explique em detalhes');
    act(() => first.send({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Começo' }));
    await screen.findByText('Começo');
    fireEvent.click(screen.getByRole('button', { name: 'Parar' }));
    await screen.findByText('Interrompido por você.');
    fireEvent.click(screen.getByRole('button', { name: /Tentar de novo/ }));
    await waitFor(() => expect(runs).toHaveLength(2));
    expect(runs[1].body.messages.map((message) => message.content)).toEqual(['Explique em detalhes']);
    act(() => runs[1].end());
    await screen.findByText('Não recebemos uma resposta. Tente novamente.');
    expect(stored(runs[1].body.threadId).map((message: { content: string }) => message.content)).toEqual(['Explique em detalhes', '']);
  });

  it('holds a request handed over during a run until it ends, then takes it once in its own thread', async () => {
    const { consumed, rerenderWith } = renderPage();
    const first = await ask('Primeira pergunta');
    const request = { id: 'req-1', title: 'Finalizar sprint', message: 'Finalize a sprint atual.' };
    rerenderWith(request);
    rerenderWith(request);
    expect(consumed).toHaveBeenCalledTimes(1);
    act(() => first.send({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Resposta da primeira' }));
    await screen.findByText('Resposta da primeira');
    expect(runs).toHaveLength(1);
    act(() => first.end());

    await waitFor(() => expect(runs).toHaveLength(2));
    const second = runs[1];
    expect(second.body.threadId).not.toBe(first.body.threadId);
    expect(second.body.messages.map((message) => message.content)).toEqual(['Finalize a sprint atual.']);
    expect(stored(first.body.threadId).map((message: { content: string }) => message.content)).toEqual(['Primeira pergunta', 'Resposta da primeira']);
    act(() => second.send({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Sprint finalizada' }));
    await screen.findByText('Sprint finalizada');
    expect(threadTitles()).toContain('Finalizar sprint');
    rerenderWith(request);
    expect(runs).toHaveLength(2);
  });

  it('stores what had arrived, marked interrupted, when the page goes away mid-run', async () => {
    const { unmount } = renderPage();
    const run = await ask('Conte uma história');
    act(() => run.send({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Era uma vez' }));
    await screen.findByText('Era uma vez');
    unmount();
    act(() => run.send({ type: 'TEXT_MESSAGE_CONTENT', delta: ' e mais nada' }));
    expect(stored(run.body.threadId)).toEqual([
      { id: expect.any(String), role: 'user', content: 'Conte uma história' },
      { id: expect.any(String), role: 'assistant', content: 'Era uma vez', tools: [], error: expect.stringMatching(/^Resposta interrompida/) },
    ]);
  });

  it.each([
    [403, '0', true],
    [402, null, false],
  ])('turns reading aloud off after a %i refusal (stored: %s)', async (status, storedVoice, warned) => {
    speech = () => Response.json({ detail: 'Voz indisponível no seu plano.' }, { status });
    renderPage();
    await screen.findByRole('button', { name: 'Voz do Assistente: ligada (clique para silenciar)' });
    const run = await ask('Oi');
    act(() => {
      run.send({ type: 'TEXT_MESSAGE_CONTENT', delta: 'Olá!' });
      run.end();
    });
    await waitFor(() => expect(screen.getAllByRole('button', { name: 'Voz do Assistente: desligada' })).toHaveLength(2));
    expect(localStorage.getItem('arquiteto_voice_v1')).toBe(storedVoice);
    expect(screen.queryByText('Voz indisponível no seu plano.') !== null).toBe(warned);
    expect(screen.queryByText(/×$/)).toBeNull();
  });

  it('keeps "Geral", deletes the thread in view after confirming, and leaves a new conversation beside "Geral"', async () => {
    renderPage();
    const list = screen.getByRole('list', { name: 'Conversas' });
    const titles = () => within(list).getAllByRole('listitem').map((item) => item.querySelector('.architect-list__title')?.textContent);
    expect(titles()).toEqual(['Geral', 'Nova conversa']);
    expect(within(list).queryByRole('button', { name: 'Apagar conversa Geral' })).toBeNull();
    const oldId = JSON.parse(localStorage.getItem('arquiteto_sessions_v1')!)[1].id;
    fireEvent.click(screen.getByRole('button', { name: 'Nova conversa' }));
    const newId = localStorage.getItem('arquiteto_active_v1');
    expect(newId).not.toBe(oldId);

    fireEvent.click(within(list).getByRole('listitem', { current: true }).querySelector('[title="Apagar conversa"]')!);
    expect(await screen.findByText('Apagar a conversa "Nova conversa"?')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Apagar' }));
    await waitFor(() => expect(titles()).toHaveLength(2));
    expect(localStorage.getItem('arquiteto_active_v1')).toBe('geral:u1');

    fireEvent.click(within(list).getByRole('button', { name: 'Apagar conversa Nova conversa' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Apagar' }));
    await waitFor(() => expect(JSON.parse(localStorage.getItem('arquiteto_sessions_v1')!).map((t: { id: string }) => t.id)).not.toContain(oldId));
    expect(titles()).toEqual(['Geral', 'Nova conversa']);
  });

  it('renames inline: Enter commits a trimmed title cut to 60 characters, Escape cancels', async () => {
    renderPage();
    const list = screen.getByRole('list', { name: 'Conversas' });
    fireEvent.click(within(list).getByRole('button', { name: 'Renomear Nova conversa' }));
    const field = screen.getByRole('textbox', { name: /Novo título/ });
    fireEvent.change(field, { target: { value: `  ${'x'.repeat(70)}  ` } });
    fireEvent.keyDown(field, { key: 'Enter' });
    await waitFor(() => expect(threadTitles()).toContain('x'.repeat(60)));
    fireEvent.click(within(list).getByRole('button', { name: `Renomear ${'x'.repeat(60)}` }));
    fireEvent.change(screen.getByRole('textbox', { name: /Novo título/ }), { target: { value: 'outro' } });
    fireEvent.keyDown(screen.getByRole('textbox', { name: /Novo título/ }), { key: 'Escape' });
    expect(threadTitles()).not.toContain('outro');
  });

  it.each([
    ['the card of the running session', 'c1', true],
    ['a card that is no longer in focus', 'c2', false],
  ])('starts a guided thread from a focus session for %s', async (_case, cardId, started) => {
    localStorage.setItem('arquiteto_hunt_kickoff_v1', JSON.stringify({ cardId, cardName: 'Cálculo I', minutes: 25, url: 'https://x.org/a' }));
    const value = hunt({ hunt: { cardId: 'c1', cardName: 'Cálculo I', plannedMinutes: 25, startedAt: Date.now(), sessionId: 's', url: '' }, displayName: 'Cálculo I', clockText: '24:59', expired: false, elapsedSeconds: 1 });
    renderPage({ huntValue: value });
    expect(localStorage.getItem('arquiteto_hunt_kickoff_v1')).toBeNull();
    if (!started) {
      await new Promise((resolve) => setTimeout(resolve, 150));
      expect(runs).toHaveLength(0);
      expect(threadTitles()).not.toContain('Cálculo I');
      return;
    }
    await waitFor(() => expect(runs).toHaveLength(1));
    expect(runs[0].path).toBe('/chat/agui?mestre=1');
    expect(runs[0].body.messages[0].content).toBe(
      'SESSÃO GUIADA INICIADA: 25 min\nCard: Cálculo I\nFonte: https://x.org/a\nMe ajude a estudar nesta sessão.',
    );
    expect(screen.getByText(/^Modo Orientador · /)).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /Sessão de foco/ }));
    expect(value.openPanel).toHaveBeenCalled();
  });

  it('connects the university session from password fields with cleaned values', async () => {
    service.brightspaceConnect.mockResolvedValue({ unique_name: 'ana.souza' });
    renderPage();
    fireEvent.click(await screen.findByRole('button', { name: 'Conectar sessão' }));
    const session = screen.getByLabelText('d2lSessionVal') as HTMLInputElement;
    const secure = screen.getByLabelText('d2lSecureSessionVal') as HTMLInputElement;
    expect([session.type, secure.type]).toEqual(['password', 'password']);
    fireEvent.change(session, { target: { value: 'd2lSessionVal=abc123; ' } });
    fireEvent.change(secure, { target: { value: ' zzz9;' } });
    fireEvent.click(screen.getByRole('button', { name: 'Conectar' }));
    await screen.findByText('Conectado como ana.souza.');
    expect(service.brightspaceConnect).toHaveBeenCalledWith('d2lSessionVal=abc123; d2lSecureSessionVal=zzz9');
    expect(screen.queryByLabelText('d2lSessionVal')).toBeNull();
    expect(JSON.stringify({ ...localStorage })).not.toContain('abc123');
  });
});
