import { act, render, screen } from '@testing-library/react';
import { HUNT_RECORD_KEY } from '../hunts/hunt-record';
import FocusStripRoot from './focus-strip-root';

const START = new Date(2026, 11, 14, 10, 0).getTime();

function storeRecord(record: object) {
  localStorage.setItem(HUNT_RECORD_KEY, JSON.stringify(record));
}

/** A host that records actions and answers each with the next scripted outcome. */
function installHost(outcomes: (() => Promise<unknown>)[] = []) {
  const actions: unknown[] = [];
  window.__ORVEL_HOST__ = {
    invoke: (command, args) => {
      if (command === 'focus_widget_action') actions.push(args?.action);
      return outcomes.shift()?.() ?? Promise.resolve(null);
    },
    listen: () => () => {},
  };
  return actions;
}

describe('the focus strip', () => {
  beforeEach(() => {
    vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval', 'Date'] });
    vi.setSystemTime(START);
  });
  afterEach(() => {
    vi.useRealTimers();
    delete window.__ORVEL_HOST__;
  });

  it('counts down, turns to EXPIROU with the overtime and marks the document transparent', () => {
    installHost();
    storeRecord({ cardId: 'c1', cardName: '(5) Relatório [25 min]', plannedMinutes: 1, startedAt: START - 30_000 });
    render(<FocusStripRoot />);
    expect(document.documentElement.classList.contains('focus-window')).toBe(true);
    // The strip is named by its card and its clock.
    expect(screen.getByRole('group', { name: 'Sessão de foco: Relatório, 00:30' })).toBeTruthy();
    expect(screen.getByText('00:30')).toBeTruthy();
    const status = screen.getByRole('status');
    expect(status.textContent).toBe('FOCO');
    act(() => vi.advanceTimersByTime(45_000));
    expect(screen.getByText('+00:15')).toBeTruthy();
    // The same region, holding the new state alone: it announces the expiry, not the clock, and wraps no button.
    expect(screen.getByRole('status')).toBe(status);
    expect(status.textContent).toBe('EXPIROU');
    expect(status.querySelector('button')).toBeNull();
    expect(screen.getByRole('group', { name: 'Sessão de foco: Relatório, +00:15' })).toBeTruthy();
  });

  it.each([
    ['a hunt planned for 0 minutes', { cardId: 'c1', cardName: 'X', plannedMinutes: 0, startedAt: START }, 'EXPIROU', '+00:00'],
    ['125 minutes and 7 seconds of overtime', { cardId: 'c1', cardName: 'X', plannedMinutes: 5, startedAt: START - (130 * 60 + 7) * 1000 }, 'EXPIROU', '+125:07'],
  ])('shows %s', (_, record, label, clock) => {
    installHost();
    storeRecord(record);
    render(<FocusStripRoot />);
    expect(screen.getByText(label)).toBeTruthy();
    expect(screen.getByText(clock)).toBeTruthy();
  });

  it('shows the empty state for a record without a start time and for storage cleared by the main window', () => {
    installHost();
    storeRecord({ cardId: 'c1', plannedMinutes: 5 });
    const { unmount } = render(<FocusStripRoot />);
    expect(screen.getByText('Sem sessão de foco em curso')).toBeTruthy();
    unmount();

    storeRecord({ cardId: 'c1', cardName: 'X', plannedMinutes: 5, startedAt: START });
    render(<FocusStripRoot />);
    expect(screen.getByRole('group', { name: 'Sessão de foco: X, 05:00' })).toBeTruthy();
    localStorage.clear();
    act(() => void window.dispatchEvent(new StorageEvent('storage', { key: null })));
    expect(screen.getByRole('group', { name: 'Sem sessão de foco' })).toBeTruthy();
    expect(screen.getByRole('status').textContent).toBe('Sem sessão de foco em curso');
  });

  it('moves the window when dragged by its background, never by a button', () => {
    const calls: string[] = [];
    window.__ORVEL_HOST__ = { invoke: async (command) => void calls.push(command), listen: () => () => {} };
    storeRecord({ cardId: 'c1', cardName: 'X', plannedMinutes: 5, startedAt: START });
    render(<FocusStripRoot />);
    const press = (element: Element) => element.dispatchEvent(new MouseEvent('mousedown', { bubbles: true, button: 0 }));
    act(() => void press(screen.getByText('FOCO')));
    act(() => void press(screen.getByRole('button', { name: /Registrar/ })));
    expect(calls).toEqual(['start_dragging']);
  });

  it('sends each button as an action, stays busy until the host answers and reports a failure without changing', async () => {
    let fail!: (reason: string) => void;
    const actions = installHost([
      () => Promise.resolve(null),
      () => new Promise((_, reject) => (fail = reject)),
    ]);
    const errors: string[] = [];
    const onError = (event: Event) => errors.push((event as CustomEvent).detail);
    window.addEventListener('native:error', onError);
    storeRecord({ cardId: 'c1', cardName: 'Relatório', plannedMinutes: 5, startedAt: START });
    render(<FocusStripRoot />);

    await act(async () => screen.getByTitle('Abrir o orvel nesta sessão').click());
    act(() => screen.getByRole('button', { name: /Registrar/ }).click());
    expect(actions).toEqual(['open', 'seal']);
    const abort = screen.getByRole('button', { name: 'Cancelar a sessão de foco' }) as HTMLButtonElement;
    expect(abort.disabled).toBe(true);
    await act(async () => fail('Could not deliver the action'));
    expect(abort.disabled).toBe(false);
    expect(errors).toEqual(['Could not deliver the action']);
    expect(screen.getByText('Relatório')).toBeTruthy();
    window.removeEventListener('native:error', onError);

    localStorage.clear();
    act(() => void window.dispatchEvent(new StorageEvent('storage', { key: null })));
    act(() => screen.getByRole('button', { name: 'Fechar' }).click());
    expect(actions).toEqual(['open', 'seal', 'hide']);
  });
});
