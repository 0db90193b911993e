import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { signOutAllowed } from '../../foundation/session/sign-out-guards';
import { useHunts } from './hunt-context';
import { HuntPill } from './hunt-pill';
import { HuntProvider } from './hunt-provider';
import { HUNT_RECORD_KEY } from './hunt-record';

const service = vi.hoisted(() => ({
  completeHunt: vi.fn(async (..._args: unknown[]): Promise<unknown> => ({ project_progress: [], project_progress_error: '' })),
  startHunt: vi.fn(async () => ({})),
  abortHunt: vi.fn(async () => ({})),
  moveBoardCard: vi.fn(async () => ({})),
  getActiveHuntCards: vi.fn(async () => ({ to_do: [], doing: [] })),
}));
vi.mock('../../foundation/api/client', () => ({ api: service }));

/** A host bridge that logs commands and lets the test emit focus-window actions. */
function installHost(permission = true) {
  const calls: string[] = [];
  const handlers = new Map<string, (payload: unknown) => void>();
  window.__ORVEL_HOST__ = {
    invoke: async (command, args) => {
      if (command === 'notification_permission') return permission;
      calls.push(`${command} ${JSON.stringify(args)}`);
      return null;
    },
    listen: (event, handler) => {
      handlers.set(event, handler);
      return () => handlers.delete(event);
    },
  };
  const emit = (action: string) => act(() => handlers.get('focus-widget:action')?.(action));
  return { calls, emit };
}

const START = Date.now() - 35 * 60_000;
const stored = { cardId: 'c1', cardName: '(5) Relatório [25 min]', plannedMinutes: 20, startedAt: START, sessionId: 'g1', url: '' };

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

/** A page that starts a hunt on card c2 through the context, as the picker and the board do. */
function StartButton() {
  const { start } = useHunts();
  return <button onClick={() => void start({ id: 'c2', name: 'Nova' }, 10, false)}>começar c2</button>;
}

/** The provider with a running hunt (c1, 35 minutes in) and a host to emit focus-window actions. */
function renderRunning(record: object = stored) {
  localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify(record));
  const host = installHost(false);
  render(
    <HuntProvider>
      <HuntPill />
      <StartButton />
    </HuntProvider>,
  );
  return host;
}

const click = (name: string) => act(async () => screen.getByRole('button', { name }).click());
const storedRecord = () => JSON.parse(localStorage.getItem(HUNT_RECORD_KEY) ?? 'null');
const dialogText = () => screen.queryByRole('dialog')?.textContent ?? screen.queryByRole('alertdialog')?.textContent ?? null;

describe('HuntProvider', () => {
  afterEach(() => {
    delete window.__ORVEL_HOST__;
    vi.clearAllMocks();
  });

  it('restores a running hunt at start-up: the pill shows it and the host gets the alert and the window', async () => {
    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify({ ...stored, startedAt: Date.now(), sessionId: undefined }));
    const host = installHost();
    render(<HuntProvider><HuntPill /></HuntProvider>);
    expect(screen.getByTitle('Sessão de foco em curso: abrir o painel').textContent).toMatch(/FOCORelatório(20:00|19:59)/);
    await waitFor(() => expect(host.calls).toHaveLength(2));
    const [schedule, widget] = host.calls;
    const deadline = JSON.parse(schedule.replace('schedule_focus ', '')).deadline;
    expect(deadline).toBeGreaterThan(Date.now() + 19 * 60_000);
    expect(widget).toBe('set_focus_widget {"active":true}');
    expect(JSON.parse(localStorage.getItem(HUNT_RECORD_KEY)!).sessionId).toMatch(/^hunt-/);
  });

  it('ignores "hide", opens the panel on "open", and seals on "seal", closing the strip afterwards', async () => {
    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify(stored));
    const host = installHost(false);
    render(<HuntProvider><HuntPill /></HuntProvider>);
    await waitFor(() => expect(host.calls).toEqual(['schedule_focus {"deadline":null}', 'set_focus_widget {"active":true}']));

    host.emit('hide');
    expect(screen.queryByRole('dialog')).toBeNull();
    host.emit('open');
    expect(screen.getByRole('dialog', { name: 'Sessão de foco' }).textContent).toContain('[ FOCO EXPIRADA ]');
    expect(screen.getByText('Plano: 20min · Decorrido: 35min')).toBeTruthy();

    host.emit('seal');
    const moveToDone = await screen.findByText(/Selado: \+35min registrados na tarefa/);
    expect(service.completeHunt).toHaveBeenCalledWith('c1', 35, false, 'g1');
    expect(localStorage.getItem(HUNT_RECORD_KEY)).toBeNull();
    act(() => screen.getByRole('button', { name: 'Cancelar' }).click());
    expect(await screen.findByText('Sessão de foco encerrada. +35min registrados na tarefa.')).toBeTruthy();
    expect(screen.queryByTitle('Sessão de foco em curso: abrir o painel')).toBeNull();
    expect(moveToDone.isConnected).toBe(false);
    await waitFor(() => expect(host.calls.slice(-2)).toEqual(['schedule_focus {"deadline":null}', 'set_focus_widget {"active":false}']));
  });

  it('hands the running hunt to the assistant for a guided study', () => {
    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify({ ...stored, url: 'https://docs.exemplo/x' }));
    const host = installHost();
    render(<HuntProvider><HuntPill /></HuntProvider>);
    host.emit('open');
    act(() => screen.getByRole('button', { name: 'Estudar com o Assistente' }).click());
    expect(JSON.parse(localStorage.getItem('arquiteto_hunt_kickoff_v1')!)).toEqual({
      cardId: 'c1',
      cardName: '(5) Relatório [25 min]',
      minutes: 20,
      url: 'https://docs.exemplo/x',
    });
    expect(window.location.hash).toBe('#/architect');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(localStorage.getItem(HUNT_RECORD_KEY)).not.toBeNull();
  });

  it('follows a record written by another window', async () => {
    installHost();
    render(<HuntProvider><HuntPill /></HuntProvider>);
    expect(screen.queryByText('FOCO')).toBeNull();
    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify({ ...stored, startedAt: Date.now() }));
    act(() => void window.dispatchEvent(new StorageEvent('storage', { key: HUNT_RECORD_KEY })));
    expect(screen.getByText('FOCO')).toBeTruthy();
  });

  it('ignores a seal or an abort while a start waits on "Descartar e iniciar", then starts the new hunt', async () => {
    const host = renderRunning();
    await click('começar c2');
    expect(await screen.findByText(/Deseja descartar \(perdendo 35min decorridos\)/)).toBeTruthy();
    host.emit('seal');
    host.emit('abort');
    expect(dialogText()).toContain('Deseja descartar');
    await act(async () => screen.getByRole('button', { name: 'Descartar e iniciar' }).click());
    await waitFor(() => expect(storedRecord()?.cardId).toBe('c2'));
    expect([service.completeHunt, service.abortHunt].map((call) => call.mock.calls.length)).toEqual([0, 0]);
    expect(service.startHunt).toHaveBeenCalledWith('c2', 10);
  });

  it('ignores an abort while a seal is completing, and a seal while the abort is being confirmed', async () => {
    const completion = deferred<object>();
    service.completeHunt.mockImplementationOnce(() => completion.promise);
    const host = renderRunning();
    host.emit('seal');
    host.emit('abort');
    expect(dialogText()).toBeNull();
    await act(async () => completion.resolve({ project_progress: [] }));
    expect(await screen.findByText(/Selado: \+35min registrados na tarefa/)).toBeTruthy();
    await click('Cancelar');
    await waitFor(() => expect(dialogText()).toBeNull());
    expect(service.abortHunt).not.toHaveBeenCalled();

    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify({ ...stored, sessionId: 'g2' }));
    act(() => void window.dispatchEvent(new StorageEvent('storage', { key: HUNT_RECORD_KEY })));
    host.emit('abort');
    expect(await screen.findByText(/Cancelar sessão de foco e descartar/)).toBeTruthy();
    host.emit('seal');
    await act(async () => screen.getByRole('button', { name: 'Cancelar' }).click());
    expect(service.completeHunt).toHaveBeenCalledOnce();
    expect(service.abortHunt).toHaveBeenCalledOnce();
  });

  it('clears only the record it sealed when another hunt arrived meanwhile', async () => {
    const completion = deferred<object>();
    service.completeHunt.mockImplementationOnce(() => completion.promise);
    const host = renderRunning();
    host.emit('seal');
    const other = { ...stored, cardId: 'c9', sessionId: 'g9', sealAttempt: undefined };
    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify(other));
    act(() => void window.dispatchEvent(new StorageEvent('storage', { key: HUNT_RECORD_KEY })));
    await act(async () => completion.resolve({ project_progress: [] }));
    await click('Cancelar');
    expect(storedRecord()).toMatchObject({ cardId: 'c9', sessionId: 'g9' });
  });

  it('closes the panel with its hunt when the move to Done fails, so the next start does not bring it back', async () => {
    service.moveBoardCard.mockRejectedValueOnce(new Error('gone'));
    const host = renderRunning();
    host.emit('open');
    await click('Registrar tempo');
    await act(async () => (await screen.findByRole('button', { name: 'Concluir tarefa' })).click());
    expect(await screen.findByText('Falha ao registrar o tempo da sessão: gone')).toBeTruthy();
    await click('OK');
    await click('começar c2');
    await waitFor(() => expect(storedRecord()?.cardId).toBe('c2'));
    expect(screen.queryByRole('dialog', { name: 'Sessão de foco' })).toBeNull();
  });

  it('holds a sign-out until the running hunt is sealed or its abort confirmed', async () => {
    renderRunning();
    let allowed!: Promise<boolean>;
    const signOut = () => act(async () => void (allowed = signOutAllowed()));
    await signOut();
    await act(async () => (await screen.findByRole('button', { name: 'Sair sem registrar' })).click());
    await act(async () => (await screen.findByRole('button', { name: 'Manter sessão' })).click());
    expect(await allowed).toBe(false);
    expect(storedRecord()).toMatchObject({ cardId: 'c1' });

    // Dismissing the question (Escape, or ×) cancels the sign-out and leaves the hunt running.
    await signOut();
    await act(async () => void fireEvent.keyDown(await screen.findByRole('dialog', { name: 'Confirmar' }), { key: 'Escape' }));
    expect(await allowed).toBe(false);
    await signOut();
    await act(async () => (await screen.findByRole('button', { name: 'Fechar' })).click());
    expect(await allowed).toBe(false);
    expect(service.abortHunt).not.toHaveBeenCalled();
    expect(storedRecord()).toMatchObject({ cardId: 'c1' });

    await signOut();
    await act(async () => (await screen.findByRole('button', { name: 'Registrar e sair' })).click());
    await act(async () => (await screen.findByRole('button', { name: 'Cancelar' })).click());
    expect(await allowed).toBe(true);
    expect(service.completeHunt).toHaveBeenCalledWith('c1', 35, false, 'g1');
    expect(await signOutAllowed()).toBe(true);
  });

  it('reads FOCO in the pill once the planned time is over, the clock in the warning tone', () => {
    renderRunning();
    expect(screen.getByTitle('Sessão de foco em curso: abrir o painel').textContent).toMatch(/^FOCORelatório\+1\d:\d\d$/);
  });

  it('refuses to be used outside its provider', () => {
    const Lonely = () => <>{useHunts().clockText}</>;
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => render(<Lonely />)).toThrow('useHunts must be inside HuntProvider');
  });
});
