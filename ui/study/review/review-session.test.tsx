import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { ReviewSession } from './review-session';

const service = vi.hoisted(() => ({ getStudyReviewDue: vi.fn(), reviewStudyItem: vi.fn() }));
vi.mock('../../foundation/api/client', () => ({ api: service }));
// Room for a busy machine: answers arrive on the next turns of the event loop, not at once.
const slow = { timeout: 5000 };

const due = () => ({
  total: 9,
  due_today: 2,
  exp_remaining: 1,
  items: [
    { id: 'c1', kind: 'flashcard_fact', track_id: 7, lapses: 2, bloom: 'Lembrar', payload: { front: 'Frente', back: 'Verso', hint: 'pista' } },
    { id: 'q1', kind: 'mapa', track_id: null, payload: { prompt: 'Quanto é 2+2?', options: ['3', '4'] } },
  ],
});

beforeEach(() => {
  vi.clearAllMocks();
  service.getStudyReviewDue.mockResolvedValue(due());
});

describe('review session', () => {
  it('runs by keys: Space shows the answer, 3 grades it; a failed answer keeps the session for a retry', async () => {
    service.reviewStudyItem.mockRejectedValueOnce(new Error('Serviço fora do ar')).mockResolvedValueOnce({ nota: 3, exp_awarded: 1, intervalo_dias: 3 });
    render(<ReviewSession tracks={[{ id: '7', title: 'Álgebra' }]} onEnd={vi.fn()} />);
    expect(await screen.findByText('Frente', {}, slow)).toBeTruthy();
    expect(service.getStudyReviewDue).toHaveBeenCalledWith(30);
    expect(screen.getByText('2× esquecido')).toBeTruthy();
    expect(screen.getByText('Álgebra · volta hoje, véspera do esquecimento')).toBeTruthy();
    expect(screen.getByText('dica: pista')).toBeTruthy();
    fireEvent.keyDown(window, { key: '3' });
    expect(service.reviewStudyItem).not.toHaveBeenCalled();
    fireEvent.keyDown(window, { key: ' ' });
    expect(screen.getByText('Verso')).toBeTruthy();

    fireEvent.keyDown(window, { key: '3' });
    expect((await screen.findByRole('alert', {}, slow)).textContent).toBe('Serviço fora do ar');
    expect(screen.getByText('Verso')).toBeTruthy();
    expect(screen.getByText('1 / 2')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: /Bom/ }));
    expect(await screen.findByText('Quanto é 2+2?', {}, slow)).toBeTruthy();
    expect(service.reviewStudyItem).toHaveBeenLastCalledWith('c1', { nota: 3, choice: undefined });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(screen.getByText('+1 pontos')).toBeTruthy();
    expect(screen.getByText('+1 pontos por item · teto diário de pontos de revisão atingido: a memória segue sendo agendada')).toBeTruthy();
  });

  it('answers an unknown kind as a quiz, shows the verdict until "Próximo", then sums the session up', async () => {
    const onEnd = vi.fn();
    service.getStudyReviewDue.mockResolvedValueOnce({ ...due(), items: due().items.slice(1) });
    service.reviewStudyItem.mockResolvedValue({ correct: false, nota: 1, exp_awarded: 0, intervalo_dias: 45, item: { payload: { answer_index: 1, explanation: 'Soma simples.' } } });
    render(<ReviewSession tracks={[]} onEnd={onEnd} />);
    expect(await screen.findByText('Quanto é 2+2?', {}, slow)).toBeTruthy();
    fireEvent.keyDown(window, { key: '1' });
    expect(await screen.findByText('Escapou', {}, slow)).toBeTruthy();
    expect(service.reviewStudyItem).toHaveBeenCalledWith('q1', { nota: undefined, choice: 0 });
    expect(screen.getByText('Corrigido pelo servidor. Próxima revisão deste item em 2 meses.')).toBeTruthy();
    expect(screen.getByText('Soma simples.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Próximo' }));
    expect(await screen.findByText('Sessão encerrada.', {}, slow)).toBeTruthy();
    expect(screen.getByText('1 item(ns) revisado(s) · 0% recuperado(s)')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Buscar mais' }));
    await waitFor(() => expect(service.getStudyReviewDue).toHaveBeenCalledTimes(2), slow);
    expect(await screen.findByText('Frente', {}, slow)).toBeTruthy();
  });

  it('shows the empty state and the load failure', async () => {
    service.getStudyReviewDue.mockResolvedValueOnce({ items: [], total: 0 }).mockRejectedValueOnce(new Error(''));
    const onEnd = vi.fn();
    const { unmount } = render(<ReviewSession tracks={[]} onEnd={onEnd} />);
    expect(await screen.findByText('Nada a revisar hoje.', {}, slow)).toBeTruthy();
    expect(screen.getByText('Erros das lições e flashcards que você salvar de dúvidas entram na revisão.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Voltar às trilhas' }));
    expect(onEnd).toHaveBeenCalled();
    unmount();
    render(<ReviewSession tracks={[]} onEnd={onEnd} />);
    expect((await screen.findByRole('alert', {}, slow)).textContent).toBe('Falha ao carregar a revisão.');
  });
});
