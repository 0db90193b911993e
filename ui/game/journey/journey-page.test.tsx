import { act, fireEvent, render, screen } from '@testing-library/react';
import type { EventStream } from '../../foundation/live/event-stream';
import { EventStreamContext } from '../../foundation/live/window-event-stream';
import JourneyPage from './journey-page';

const service = vi.hoisted(() => ({
  getGameProfile: vi.fn(),
  getGamePenalties: vi.fn(),
  getDailySurvival: vi.fn(),
  getDesafio: vi.fn(),
  listRecentEvents: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));

const stream = { subscribe: () => () => undefined } as unknown as EventStream;
const event = (id: number, title: string) => ({ id, created_at: new Date().toISOString(), event_type: 'CARD', event: 'CREATED', metadata: { title } });

beforeEach(() => {
  vi.clearAllMocks();
  service.getGameProfile.mockResolvedValue({ level: 2, rank: 'E', exp: 40, exp_to_next: 200, stamina_current: 80, stamina_max: 120, streak_days: 1 });
  service.getGamePenalties.mockResolvedValue([]);
  service.getDailySurvival.mockResolvedValue({ target_met: false, cards_completed: 0 });
  service.getDesafio.mockResolvedValue({ concluido: false, desafio: null });
});

const renderPage = (onGo = vi.fn()) =>
  render(
    <EventStreamContext.Provider value={stream}>
      <JourneyPage onGo={onGo} />
    </EventStreamContext.Provider>,
  );

describe('journey page', () => {
  it('keeps the newer filter’s list when an older answer arrives late', async () => {
    const answers: Record<string, (value: unknown) => void> = {};
    service.listRecentEvents.mockImplementation(
      ({ category }: { category: string | null }) => new Promise((resolve) => (answers[category ?? 'tudo'] = resolve)),
    );
    renderPage();
    await screen.findByText('1 dia');
    fireEvent.click(screen.getByRole('radio', { name: 'Tarefas' }));
    await act(async () => answers.tarefas({ events: [event(2, 'Nova')], partial: [], truncated: false }));
    await act(async () => answers.tudo({ events: [event(1, 'Velha')], partial: [], truncated: false }));
    expect(screen.getByText('Tarefa criada: “Nova”')).toBeTruthy();
    expect(screen.queryByText('Tarefa criada: “Velha”')).toBeNull();
    expect(service.listRecentEvents).toHaveBeenLastCalledWith({ days: 14, limit: 80, category: 'tarefas' });
  });

  it('sends the chosen area and says when it has nothing', async () => {
    service.listRecentEvents.mockResolvedValue({ events: [] });
    renderPage();
    fireEvent.click(await screen.findByRole('radio', { name: 'Estudo' }));
    expect(await screen.findByText('Nada registrado nesta área nos últimos 14 dias.')).toBeTruthy();
    expect(service.listRecentEvents).toHaveBeenLastCalledWith({ days: 14, limit: 80, category: 'estudo' });
  });

  it('moves the filter with the arrow keys, one Tab stop for the group', async () => {
    service.listRecentEvents.mockResolvedValue({ events: [] });
    renderPage();
    const all = await screen.findByRole('radio', { name: 'Tudo' });
    expect(screen.getAllByRole('radio').filter((radio) => radio.tabIndex === 0)).toEqual([all]);
    all.focus();
    fireEvent.keyDown(all, { key: 'ArrowRight' });
    const tasks = screen.getByRole('radio', { name: 'Tarefas' });
    expect(document.activeElement).toBe(tasks);
    expect(tasks.getAttribute('aria-checked')).toBe('true');
    expect(service.listRecentEvents).toHaveBeenLastCalledWith({ days: 14, limit: 80, category: 'tarefas' });
    fireEvent.keyDown(tasks, { key: 'ArrowLeft' });
    fireEvent.keyDown(document.activeElement!, { key: 'ArrowLeft' });
    expect(document.activeElement).toBe(screen.getByRole('radio', { name: 'Rotina' }));
    expect(screen.getAllByRole('radio').filter((radio) => radio.tabIndex === 0)).toEqual([screen.getByRole('radio', { name: 'Rotina' })]);
  });

  it('warns about the streak, shows consequences and notes, and offers a retry when the feed fails', async () => {
    const onGo = vi.fn();
    service.getGamePenalties.mockResolvedValue([{ id: 'p', penalty_type: 'INACTIVITY', triggered_by: '', effects: {}, expires_at: new Date(Date.now() + 30 * 3_600_000).toISOString() }]);
    service.listRecentEvents.mockRejectedValueOnce(new Error('down')).mockResolvedValue({ events: [event(1, 'Ler')], partial: ['quadro'], truncated: true });
    renderPage(onGo);
    fireEvent.click(await screen.findByRole('button', { name: 'Abrir o quadro' }));
    expect(onGo).toHaveBeenCalledWith('board');
    expect(screen.getByText('termina em 1d', { exact: false })).toBeTruthy();
    fireEvent.click(await screen.findByRole('button', { name: 'Tentar de novo' }));
    expect(await screen.findByText('Tarefa criada: “Ler”')).toBeTruthy();
    expect(screen.getByText('Parte da atividade não respondeu (quadro): a lista pode estar incompleta.')).toBeTruthy();
    expect(screen.getByText('Mostrando os registros mais recentes; os mais antigos ficaram de fora.')).toBeTruthy();
  });

  it('offers to read the sheet again when the profile did not answer', async () => {
    service.getGameProfile.mockRejectedValueOnce(new Error('down'));
    service.listRecentEvents.mockResolvedValue({ events: [] });
    renderPage();
    fireEvent.click(await screen.findByRole('button', { name: 'Tentar de novo' }));
    expect(await screen.findByText('1 dia')).toBeTruthy();
  });
});
