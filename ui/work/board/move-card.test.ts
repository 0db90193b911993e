import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../foundation/api/api-error';
import type { BoardCard, BoardColumn } from './board-model';
import { moveCard, type MovePorts } from './move-card';

const card = (id: string, list: string, extra: Partial<BoardCard> = {}): BoardCard => ({ id, title: `T${id}`, list, ...extra });

function harness(send: MovePorts['send']) {
  let columns: BoardColumn[] = [
    { id: 'a', name: 'To Do', cards: [card('1', 'To Do'), card('2', 'To Do', { due: '2026-01-01T00:00:00Z' }), card('3', 'To Do')] },
    { id: 'b', name: 'Doing', cards: [card('4', 'Doing')] },
    { id: 'c', name: 'Done', cards: [] },
  ];
  const moving = new Set<string>();
  const seen: string[][] = [];
  const ports: MovePorts = {
    columns: () => columns,
    setColumns: (change) => {
      columns = change(columns);
      seen.push(columns.map((column) => column.cards.map((entry) => entry.id).join(',')));
    },
    isMoving: (id) => moving.has(id),
    setMoving: (id, on) => void (on ? moving.add(id) : moving.delete(id)),
    send,
    toast: vi.fn(),
    alert: vi.fn(async () => true),
    reload: vi.fn(),
  };
  return { ports, seen, moving, columns: () => columns };
}

describe('moving a card', () => {
  it('shows the card on top of the target at once, completed when it goes to Done, then takes the answer', async () => {
    let answer!: (value: unknown) => void;
    const { ports, seen, moving, columns } = harness(() => new Promise((done) => (answer = done)));
    const sent = moveCard(ports, columns()[0].cards[1], 'Done', 'keyboard');
    expect(seen.at(-1)).toEqual(['1,3', '4', '2']);
    expect(columns()[2].cards[0]).toMatchObject({ id: '2', list: 'Done', due_complete: true });
    expect(moving.has('2')).toBe(true);
    // A second move of the same card while the first is in flight is ignored.
    expect(await moveCard(ports, columns()[2].cards[0], 'Doing', 'manual')).toBe(false);

    answer({ id: '2', title: 'Do serviço', list: 'Done', due_complete: true });
    expect(await sent).toBe(true);
    expect(columns()[2].cards[0].title).toBe('Do serviço');
    expect(ports.toast).toHaveBeenCalledWith('“T2” movida para Done.');
    expect(moving.has('2')).toBe(false);
    expect(ports.reload).toHaveBeenCalledOnce();
  });

  it('puts a refused card back, unchanged, at its former index, and says why', async () => {
    const { ports, columns } = harness(async () => {
      throw new ApiError('Trello indisponível', 502);
    });
    const before = columns();
    await moveCard(ports, before[0].cards[1], 'Doing', 'drag_drop');
    expect(columns()).toEqual(before);
    expect(ports.alert).toHaveBeenCalledWith('Falha ao mover tarefa: Trello indisponível');
    expect(ports.toast).not.toHaveBeenCalled();
    expect(ports.reload).toHaveBeenCalledOnce();
  });

  it.each([
    ['its own column', 'To Do'],
    ['a column that does not exist', 'Backlog'],
  ])('sends nothing for a move to %s', async (_case, target) => {
    const send = vi.fn();
    const { ports, columns } = harness(send);
    expect(await moveCard(ports, columns()[0].cards[0], target, 'drag_drop')).toBe(false);
    expect(send).not.toHaveBeenCalled();
  });
});
