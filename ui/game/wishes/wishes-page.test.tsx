import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { EventStream } from '../../foundation/live/event-stream';
import type { LiveEvent } from '../../foundation/live/live-event';
import { EventStreamContext } from '../../foundation/live/window-event-stream';
import WishesPage from './wishes-page';

const service = vi.hoisted(() => ({
  listWishes: vi.fn(),
  getWishQuests: vi.fn(),
  planWish: vi.fn(),
  updateWish: vi.fn(),
  deleteWish: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));
vi.mock('../../foundation/session/local-user', () => ({ currentLocalUserId: () => 'u1' }));

const listeners = new Set<(event: LiveEvent) => void>();
const stream = { subscribe: (listener: (event: LiveEvent) => void) => (listeners.add(listener), () => listeners.delete(listener)) } as unknown as EventStream;
const emit = (event_type: string) => act(() => listeners.forEach((listener) => listener({ event_type, event: 'X', metadata: {} })));

const wish = { id: 'w1', title: 'Aprender japonês', status: 'ACTIVE', plan_summary: 'Plano de 30 dias', created_at: '2026-03-01T12:00:00Z' };

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
  service.listWishes.mockResolvedValue([wish]);
  service.getWishQuests.mockResolvedValue([{ id: 'q1', title: 'Kana', recurrence: 'DAILY', progress_current: 10, progress_total: 30 }]);
});

const renderPage = () =>
  render(
    <EventStreamContext.Provider value={stream}>
      <WishesPage />
    </EventStreamContext.Provider>,
  );

describe('wishes page', () => {
  // The first render pulls in the dictation field and the icons, which can take a while on a busy machine.
  it('sends nothing for a wish of spaces, nor while a plan is being made', { timeout: 15_000 }, async () => {
    let finish: () => void = () => undefined;
    service.planWish.mockImplementation(() => new Promise<void>((resolve) => (finish = resolve)));
    renderPage();
    const field = await screen.findByRole('textbox', { name: 'Desejo' });
    fireEvent.change(field, { target: { value: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Criar plano' }));
    expect(service.planWish).not.toHaveBeenCalled();

    fireEvent.change(field, { target: { value: ' Correr 5 km ' } });
    fireEvent.submit(field.closest('form')!);
    fireEvent.submit(field.closest('form')!);
    expect(service.planWish).toHaveBeenCalledTimes(1);
    expect(service.planWish).toHaveBeenCalledWith('Correr 5 km');
    expect(screen.getByRole('button', { name: /orvel planeja/ })).toHaveProperty('disabled', true);
    await act(async () => finish());
    await waitFor(() => expect((field as HTMLInputElement).value).toBe(''));
  });

  it('reads a card’s linked quests again on quest events, after a change, and shows the plan', async () => {
    renderPage();
    const card = await screen.findByRole('article', { name: 'Aprender japonês' });
    await within(card).findByText('33% · janela 30d');
    expect(within(card).getByText('Plano de 30 dias')).toBeTruthy();

    service.getWishQuests.mockResolvedValue([{ id: 'q1', title: 'Kana', recurrence: 'DAILY', progress_current: 11, progress_total: 30 }]);
    emit('QUEST');
    await within(card).findByText('37% · janela 30d');

    service.getWishQuests.mockResolvedValue([]);
    service.listWishes.mockResolvedValue([{ ...wish, status: 'PAUSED' }]);
    fireEvent.click(within(card).getByRole('button', { name: 'Pausar' }));
    await within(card).findByText('Nenhuma meta vinculada.');
    expect(service.updateWish).toHaveBeenCalledWith('w1', { status: 'PAUSED' });
    expect(within(card).getByRole('button', { name: 'Retomar' })).toBeTruthy();
  });

  it('deletes only after the confirm, and alerts a failed change', async () => {
    renderPage();
    const card = await screen.findByRole('article', { name: 'Aprender japonês' });
    service.deleteWish.mockRejectedValue(new Error('Desejo não encontrado.'));
    fireEvent.click(within(card).getByRole('button', { name: 'Apagar' }));
    const confirm = screen.getByRole('dialog');
    expect(confirm.textContent).toContain('Apagar este desejo? Metas vinculadas serão canceladas.');
    fireEvent.click(within(confirm).getByRole('button', { name: 'Apagar' }));
    expect((await screen.findByRole('alertdialog')).textContent).toContain('Falha: Desejo não encontrado.');
    expect(service.deleteWish).toHaveBeenCalledWith('w1');
  });

  it('shows the error panel when the first read fails and nothing is stored', async () => {
    service.listWishes.mockRejectedValue(new Error('Servidor fora do ar'));
    renderPage();
    expect(await screen.findByText('Servidor fora do ar')).toBeTruthy();
    service.listWishes.mockResolvedValue([]);
    fireEvent.click(screen.getByRole('button', { name: 'Tentar novamente' }));
    expect(await screen.findByText('Nenhum desejo registrado.')).toBeTruthy();
  });
});
