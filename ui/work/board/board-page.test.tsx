import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { ApiError } from '../../foundation/api/api-error';
import type { EventStream } from '../../foundation/live/event-stream';
import { EventStreamContext } from '../../foundation/live/window-event-stream';
import { HuntContext, type HuntContextValue } from '../../game/hunts/hunt-context';
import BoardPage from './board-page';

// The board page's rules that the browser test does not walk through; the service is a stand-in here.
const service = vi.hoisted(() => ({
  getBoard: vi.fn(),
  getBoardLabels: vi.fn(),
  getBoardStats: vi.fn(),
  getGameProfile: vi.fn(),
  createBoardCard: vi.fn(),
  updateBoardCard: vi.fn(),
  moveBoardCard: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));

const card = (id: string, list: string, extra: object = {}) => ({ id, title: `Tarefa ${id}`, list, labels: [], difficulty: 1, ...extra });

function answer() {
  service.getBoard.mockResolvedValue({
    can_finalize_sprint: true,
    columns: [
      { id: 't', name: 'To Do', cards: [card('a', 'To Do', { difficulty: null, labels: [{ id: 'l', name: 'casa' }] })] },
      { id: 'd', name: 'Doing', cards: ['1', '2', '3', '4'].map((id) => card(id, 'Doing', { labels: id === '4' ? [] : [{ id: 'l', name: 'casa' }] })) },
      { id: 'f', name: 'Done', cards: [card('x', 'Done'), card('y', 'Done')] },
    ],
  });
  service.getBoardLabels.mockResolvedValue([{ id: 'l', name: 'casa' }]);
  service.getBoardStats.mockResolvedValue({ cards_completed_week: 2 });
  service.getGameProfile.mockResolvedValue({ stamina_current: 10, stamina_max: 120 });
}

async function renderBoard(onFinalizeSprint = vi.fn()) {
  const stream = { subscribe: () => () => undefined } as unknown as EventStream;
  render(
    <EventStreamContext.Provider value={stream}>
      <HuntContext.Provider value={{ hunt: null, openPicker: vi.fn() } as unknown as HuntContextValue}>
        <BoardPage onFinalizeSprint={onFinalizeSprint} />
      </HuntContext.Provider>
    </EventStreamContext.Provider>,
  );
  await screen.findByText('Energia 10/120 · esta semana 2 tarefas');
  return onFinalizeSprint;
}

// A whole page renders in jsdom here; on a loaded machine that alone can pass the default 5 s.
describe('BoardPage', { timeout: 20_000 }, () => {
  beforeEach(() => {
    localStorage.clear();
    answer();
  });
  afterEach(() => vi.clearAllMocks());

  it('warns on Doing by the filtered count and finalises every Done card whatever the filter', async () => {
    const onFinalize = await renderBoard();
    const doing = screen.getByRole('region', { name: 'Coluna Doing' });
    expect(within(doing).getByText('4 · 4pts').getAttribute('title')).toBe('WIP alto: mais de 3 em andamento dilui o foco');

    fireEvent.click(screen.getByRole('button', { name: 'casa 4' }));
    expect(within(doing).getByText('3 · 3pts').getAttribute('title')).toBe('tarefas · soma de dificuldade');
    const finalize = screen.getByRole('button', { name: /Finalizar sprint/ });
    expect(finalize.getAttribute('title')).toBe('Finalizar sprint com 2 tarefas concluídas');
    fireEvent.click(finalize);
    expect(await screen.findByText(/^Finalizar a sprint com 2 tarefa\(s\) concluída\(s\)\?/)).toBeTruthy();
    fireEvent.click(screen.getAllByRole('button', { name: 'Finalizar sprint' }).at(-1)!);
    await act(async () => undefined);
    expect(onFinalize).toHaveBeenCalledOnce();
  });

  it('keeps the creation form and its text when energy runs short', async () => {
    service.createBoardCard.mockRejectedValue(new ApiError('Energia insuficiente.', 409, { reason: 'stamina_insufficient', needed: 8, stamina_current: 3 }));
    await renderBoard();
    const todo = screen.getByRole('region', { name: 'Coluna To Do' });
    fireEvent.click(within(todo).getByRole('button', { name: /Card/ }));
    expect(within(todo).getByText(/custo 8 \/ 10/).className).not.toContain('board-tone--bad');
    fireEvent.click(within(todo).getByRole('button', { name: '3' }));
    expect(within(todo).getByText(/custo 13 \/ 10/).className).toContain('board-tone--bad');
    fireEvent.click(within(todo).getByRole('button', { name: '2' }));
    fireEvent.change(within(todo).getByPlaceholderText('Título da tarefa…'), { target: { value: '  Nova  ' } });
    fireEvent.keyDown(within(todo).getByPlaceholderText('Título da tarefa…'), { key: 'Enter' });
    expect(
      await screen.findByText(
        'Energia insuficiente. Necessário: 8 · disponível: 3. Energia recupera pelo menos 1 ponto por minuto; a taxa aumenta com a Vitalidade.',
      ),
    ).toBeTruthy();
    expect(service.createBoardCard).toHaveBeenCalledWith({ title: 'Nova', difficulty: 2, list: 'To Do' });
    expect((within(todo).getByPlaceholderText('Título da tarefa…') as HTMLInputElement).value).toBe('  Nova  ');
  });

  it('saves only what changed, a card without difficulty with 2, and asks before dropping edits', async () => {
    service.updateBoardCard.mockResolvedValue({});
    await renderBoard();
    fireEvent.click(screen.getByRole('button', { name: 'Tarefa a' }));
    const editor = screen.getByRole('dialog', { name: 'Editar tarefa Tarefa a' });
    fireEvent.change(within(editor).getByRole('textbox', { name: 'Título' }), { target: { value: 'Outra\nlinha' } });
    fireEvent.click(within(editor).getByRole('button', { name: 'Fechar' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Continuar editando' }));
    await act(async () => undefined);
    expect((within(editor).getByRole('textbox', { name: 'Título' }) as HTMLTextAreaElement).value).toBe('Outra linha');

    fireEvent.click(within(editor).getByRole('button', { name: /Salvar/ }));
    await act(async () => undefined);
    expect(service.updateBoardCard).toHaveBeenCalledWith('a', { title: 'Outra linha', difficulty: 2 });
    expect(screen.queryByRole('dialog', { name: 'Editar tarefa Tarefa a' })).toBeNull();
  });

  it('opens the editor on the first press after a drag, and not on the click of the drag\'s own release', async () => {
    await renderBoard();
    const todo = screen.getByRole('region', { name: 'Coluna To Do' });
    const title = within(todo).getByRole('button', { name: 'Tarefa a' });
    const editor = () => screen.queryByRole('dialog', { name: 'Editar tarefa Tarefa a' });
    Object.defineProperty(document, 'elementFromPoint', { configurable: true, value: () => todo });
    try {
      // Dragged and dropped back on its own column: the release clicks the card itself.
      fireEvent.pointerDown(title, { pointerId: 1, clientX: 10, clientY: 10 });
      fireEvent.pointerMove(window, { pointerId: 1, clientX: 40, clientY: 40 });
      fireEvent.pointerUp(window, { pointerId: 1, clientX: 40, clientY: 40 });
      fireEvent.click(title);
      expect(editor()).toBeNull();

      // The next press, however soon the page handles it, is the person's own.
      fireEvent.pointerDown(title, { pointerId: 1, clientX: 10, clientY: 10 });
      fireEvent.pointerUp(window, { pointerId: 1, clientX: 10, clientY: 10 });
      fireEvent.click(title);
      expect(editor()).not.toBeNull();
    } finally {
      delete (document as { elementFromPoint?: unknown }).elementFromPoint;
    }
    await act(async () => undefined);
    expect(service.moveBoardCard).not.toHaveBeenCalled();
  });
});
