import { act, render, screen, within } from '@testing-library/react';
import { HuntPicker } from './hunt-picker';

const service = vi.hoisted(() => ({ getActiveHuntCards: vi.fn() }));
vi.mock('../../foundation/api/client', () => ({ api: service }));

const yesterday = new Date(Date.now() - 26 * 3_600_000).toISOString();

describe('HuntPicker', { timeout: 15_000 }, () => {
  afterEach(() => vi.clearAllMocks());

  it('lists the cards with their chips, picks one and starts it with the chosen duration', async () => {
    service.getActiveHuntCards.mockResolvedValue({
      to_do: [{ id: 't1', name: '(5) Escrever relatório [25 min]', list_name: 'To Do', due: yesterday, minutes_logged: 40, labels: ['a', 'b', 'c', 'd'] }],
      doing: [{ id: 'd1', name: 'Em andamento', list_name: 'Doing', due: null, minutes_logged: 0, labels: [] }],
    });
    const onStart = vi.fn();
    render(<HuntPicker initialCard={null} starting={false} onStart={onStart} onClose={() => {}} />);
    await screen.findByText('2 tarefas: escolha uma para começar');

    const [doing, todo] = screen.getAllByRole('listitem');
    expect(doing.textContent).toBe('DoingEm andamento');
    const overdue = within(todo).getByRole('button');
    expect(overdue.className).toContain('hunt-card--overdue');
    expect(within(todo).getByText('5 pts')).toBeTruthy();
    expect(within(todo).getByText('40min')).toBeTruthy();
    expect(within(todo).getByText(/^Venceu 1d atrás · /)).toBeTruthy();
    expect(within(todo).queryByText('d')).toBeNull();
    expect(within(todo).getByText('Escrever relatório')).toBeTruthy();

    act(() => overdue.click());
    expect(screen.getByRole('heading', { name: 'Escrever relatório' })).toBeTruthy();
    act(() => screen.getByRole('button', { name: /10′/ }).click());
    act(() => screen.getByRole('button', { name: /Com orientação/ }).click());
    expect(onStart).toHaveBeenCalledWith(expect.objectContaining({ id: 't1' }), 10, true);
    act(() => screen.getByRole('button', { name: '← escolher outra tarefa' }).click());
    expect(await screen.findByText('2 tarefas: escolha uma para começar')).toBeTruthy();
  });

  it('shows the error with a retry when nothing could be loaded, and the empty panel when there are no cards', async () => {
    service.getActiveHuntCards.mockRejectedValueOnce(new Error('Request failed')).mockResolvedValueOnce({ to_do: [], doing: [] });
    render(<HuntPicker initialCard={null} starting={false} onStart={() => {}} onClose={() => {}} />);
    expect(screen.getByText('orvel carrega suas tarefas…')).toBeTruthy();
    await screen.findByText('Request failed');
    await act(async () => screen.getByRole('button', { name: 'Tentar novamente' }).click());
    expect(await screen.findByText('Nenhuma tarefa disponível.')).toBeTruthy();
    expect(screen.getByText('Adicione uma tarefa ao quadro para iniciar uma sessão de foco.')).toBeTruthy();
  });

  it('keeps the newest list when an older, slower load answers last', async () => {
    vi.useFakeTimers();
    let answerSlow!: (value: unknown) => void;
    const card = (id: string) => ({ to_do: [{ id, name: `Tarefa ${id}`, list_name: 'To Do' }], doing: [] });
    service.getActiveHuntCards.mockReturnValueOnce(new Promise((resolve) => (answerSlow = resolve))).mockResolvedValueOnce(card('new'));
    render(<HuntPicker initialCard={null} starting={false} onStart={() => {}} onClose={() => {}} />);
    await act(async () => vi.advanceTimersByTime(30_000));
    expect(screen.getByText('Tarefa new')).toBeTruthy();
    await act(async () => answerSlow(card('old')));
    expect(screen.queryByText('Tarefa old')).toBeNull();
    expect(screen.getByText('Tarefa new')).toBeTruthy();
    vi.useRealTimers();
  });

  it('locks every button and ignores Escape while starting', () => {
    const onClose = vi.fn();
    render(<HuntPicker initialCard={{ id: 'c1', title: 'Card' }} starting onStart={() => {}} onClose={onClose} />);
    expect(screen.getByText('Iniciando Sessão de foco…')).toBeTruthy();
    expect(screen.getAllByRole('button').every((button) => (button as HTMLButtonElement).disabled)).toBe(true);
    act(() => void screen.getByRole('dialog').dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true })));
    expect(onClose).not.toHaveBeenCalled();
    expect(service.getActiveHuntCards).not.toHaveBeenCalled();
  });
});
