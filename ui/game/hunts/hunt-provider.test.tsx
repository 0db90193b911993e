import { act, render, screen, waitFor } from '@testing-library/react';
import { useHunts } from './hunt-context';
import { HuntPill } from './hunt-pill';
import { HuntProvider } from './hunt-provider';
import { HUNT_RECORD_KEY } from './hunt-record';

const service = vi.hoisted(() => ({
  completeHunt: vi.fn(async () => ({ project_progress: [], project_progress_error: '' })),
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
    localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify(stored));
    act(() => void window.dispatchEvent(new StorageEvent('storage', { key: HUNT_RECORD_KEY })));
    expect(screen.getByText('FOCO')).toBeTruthy();
  });

  it('refuses to be used outside its provider', () => {
    const Lonely = () => <>{useHunts().clockText}</>;
    vi.spyOn(console, 'error').mockImplementation(() => {});
    expect(() => render(<Lonely />)).toThrow('useHunts must be inside HuntProvider');
  });
});
