import { describe, expect, it } from 'vitest';
import {
  columnSummary,
  durationText,
  energyCost,
  isOverdue,
  labelCounts,
  saoPauloDate,
  urgency,
  visibleCards,
  type BoardCard,
  type CardFilter,
} from './board-model';
import { labelOptions } from './label-match';
import {
  cardChanges,
  changesToSend,
  conflictingFields,
  draftOf,
  EDITOR_DRAFT,
  hasUnsavedEdits,
  openEditor,
  settleField,
  type CardDraft,
} from './card-changes';

const NOW = Date.parse('2026-03-10T12:00:00Z');
const hoursFromNow = (hours: number) => new Date(NOW + hours * 3_600_000).toISOString();
const card = (id: string, extra: Partial<BoardCard> = {}): BoardCard => ({ id, title: id, list: 'To Do', labels: [], ...extra });
const filter = (extra: Partial<CardFilter> = {}): CardFilter => ({ label: null, search: '', overdueOnly: false, sort: 'padrao', now: NOW, ...extra });

describe('board rules', () => {
  it.each([
    [1, 5], [2, 8], [3, 13], [5, 21], [8, 34], [13, 55], [21, 89],
  ])('difficulty %i costs %i energy', (difficulty, cost) => {
    expect(energyCost(difficulty)).toBe(cost);
  });

  it.each([
    [-0.1, 'overdue'], [0, 'urgent'], [23.9, 'urgent'], [24, 'soon'], [71.9, 'soon'], [72, 'future'],
  ])('%f hours left is %s', (hours, expected) => {
    expect(urgency(hoursFromNow(hours), NOW)).toBe(expected);
  });

  it.each([
    [0, '0m'], [45, '45m'], [60, '1h'], [90, '1h 30m'], [120, '2h'], [61, '1h 1m'],
  ])('%i minutes read %s', (minutes, text) => {
    expect(durationText(minutes)).toBe(text);
  });

  it.each([
    ['a past deadline', card('a', { due: hoursFromNow(-1) }), true],
    ['a future deadline', card('a', { due: hoursFromNow(1) }), false],
    ['no deadline', card('a'), false],
    ['a completed deadline', card('a', { due: hoursFromNow(-1), due_complete: true }), false],
    ['a card in Done', card('a', { due: hoursFromNow(-1), list: 'Done' }), false],
  ])('a card with %s is overdue: %s', (_case, subject, expected) => {
    expect(isOverdue(subject, NOW)).toBe(expected);
  });

  const cards = [
    card('Beta', { difficulty: 3, due: hoursFromNow(50), labels: [{ id: '1', name: 'casa' }] }),
    card('alfa', { difficulty: null, labels: [{ id: '2', name: 'trabalho' }, { id: '1', name: 'casa' }] }),
    card('Gama', { difficulty: 8, due: hoursFromNow(-2) }),
    card('Delta', { difficulty: 3, due: hoursFromNow(5), labels: [{ id: '1', name: 'casa' }] }),
  ];
  const titles = (list: BoardCard[]) => list.map((entry) => entry.title);

  it.each([
    ['nothing', filter(), ['Beta', 'alfa', 'Gama', 'Delta']],
    ['a label', filter({ label: 'casa' }), ['Beta', 'alfa', 'Delta']],
    ['a search, trimmed and without case', filter({ search: '  ALF ' }), ['alfa']],
    ['overdue only', filter({ overdueOnly: true }), ['Gama']],
    ['deadline order, none last', filter({ sort: 'prazo' }), ['Gama', 'Delta', 'Beta', 'alfa']],
    ['difficulty order, ties kept', filter({ sort: 'dificuldade' }), ['Gama', 'Beta', 'Delta', 'alfa']],
    ['a label and an order together', filter({ label: 'casa', sort: 'dificuldade' }), ['Beta', 'Delta', 'alfa']],
  ])('shows a column by %s', (_case, given, expected) => {
    expect(titles(visibleCards(cards, given))).toEqual(expected);
  });

  it('counts labels over all cards, most used first, and sums a column', () => {
    expect(labelCounts(cards)).toEqual([{ name: 'casa', count: 3 }, { name: 'trabalho', count: 1 }]);
    expect(columnSummary(cards)).toEqual({ count: 4, points: 14 });
  });

  it.each([
    ['2026-03-11T02:59:00.000Z', '2026-03-10'],
    ['2026-03-10T03:00:00.000Z', '2026-03-10'],
    ['2026-03-10T02:59:00.000Z', '2026-03-09'],
    [null, ''],
  ])('deadline %s is the São Paulo date %s', (due, date) => {
    expect(saoPauloDate(due)).toBe(date);
  });
});

describe('label picker options', () => {
  const board = [
    { id: '1', name: 'acao' },
    { id: '2', name: 'Zebra' },
    { id: '3', name: 'Árvore' },
    { id: '4', name: 'casa' },
  ];
  const names = (query: string, onCard = [board[3]]) => labelOptions(board, onCard, query).map((option) => `${option.kind}:${option.name}`);

  it.each([
    ['', ['label:acao', 'label:Árvore', 'label:Zebra']],
    ['Ação', ['label:acao']],
    ['  ARV', ['label:Árvore', 'create:ARV']],
    ['zebra', ['label:Zebra']],
    ['CASA', []],
    ['nova', ['create:nova']],
  ])('typing "%s" offers %o', (query, expected) => {
    expect(names(query)).toEqual(expected);
  });
});

describe('card editor changes', () => {
  const base = card('x', { title: 'Título', difficulty: null, desc: undefined, due: '2026-03-11T02:59:00.000Z' });

  it.each([
    ['nothing changed but the default difficulty', {}, { difficulty: 2 }],
    ['a new title, trimmed', { title: ' Novo ' }, { difficulty: 2, title: 'Novo' }],
    ['the deadline emptied', { date: '' }, { difficulty: 2, clear_due: true }],
    ['another deadline', { date: '2026-04-01' }, { difficulty: 2, due: '2026-04-01' }],
    ['a description', { desc: 'texto' }, { difficulty: 2, desc: 'texto' }],
  ])('with %s sends %o', (_case, edit, expected) => {
    expect(cardChanges(base, { ...draftOf(base), ...edit })).toEqual(expected);
  });

  it('sends nothing for an untouched card that has a difficulty', () => {
    const full = card('y', { difficulty: 5, desc: 'd' });
    expect(cardChanges(full, draftOf(full))).toEqual({});
  });

  it.each([
    ['untouched', {}, false],
    ['a typed title', { title: 'Outro' }, true],
    ['another difficulty', { difficulty: 8 }, true],
  ])('an editor %s has unsaved edits: %s', (_case, edit, expected) => {
    const opened = openEditor(base);
    expect(hasUnsavedEdits({ ...opened, draft: { ...opened.draft, ...edit } })).toBe(expected);
  });
});

describe('a card edited here while it changes elsewhere', () => {
  const opened = card('x', { title: 'Relatório', difficulty: 3, desc: 'rascunho', due: undefined });
  const typed = (edit: Partial<CardDraft>) => {
    const editor = openEditor(opened);
    return { ...editor, draft: { ...editor.draft, ...edit } };
  };

  it.each([
    ['another field changed elsewhere is left as it is now', { title: 'Relatório final' }, { desc: 'escrito na outra janela' }, { title: 'Relatório final' }, []],
    ['the same field changed elsewhere is a conflict', { desc: 'meu texto' }, { desc: 'o texto deles' }, { desc: 'meu texto' }, ['desc']],
    ['the same field changed elsewhere to the same value is no conflict', { desc: 'igual' }, { desc: 'igual' }, {}, []],
    ['a deadline set elsewhere stays when only the title is typed', { title: 'Outro' }, { due: '2026-05-02T02:59:00.000Z' }, { title: 'Outro' }, []],
    ['a difficulty set elsewhere stays when it was not touched here', { desc: 'novo' }, { difficulty: 8 }, { desc: 'novo' }, []],
  ] as const)('%s', (_case, edit, elsewhere, sent, conflicts) => {
    const editor = typed(edit);
    const live = { ...opened, ...elsewhere };
    expect(conflictingFields(editor, live)).toEqual(conflicts);
    expect(changesToSend(editor, live)).toEqual(sent);
  });

  it('settles a conflict with the person keeping theirs or taking the new value', () => {
    const editor = typed({ desc: 'meu texto', title: 'Meu título' });
    const live = { ...opened, desc: 'o texto deles' };
    const mine = settleField(editor, live, 'desc', 'mine');
    expect(conflictingFields(mine, live)).toEqual([]);
    expect(changesToSend(mine, live)).toEqual({ title: 'Meu título', desc: 'meu texto' });
    const theirs = settleField(editor, live, 'desc', 'theirs');
    expect(conflictingFields(theirs, live)).toEqual([]);
    expect(theirs.draft.desc).toBe('o texto deles');
    expect(changesToSend(theirs, live)).toEqual({ title: 'Meu título' });
  });

  it('saves a card that still has no difficulty with the default, as an untouched editor always did', () => {
    const bare = card('y', { difficulty: null });
    expect(changesToSend(openEditor(bare), bare)).toEqual({ difficulty: 2 });
  });

  it('keeps an editor draft in storage only while it holds edits, and reads back only whole drafts', () => {
    expect(EDITOR_DRAFT.isEmpty(openEditor(opened))).toBe(true);
    expect(EDITOR_DRAFT.isEmpty(typed({ title: 'x' }))).toBe(false);
    expect(EDITOR_DRAFT.accept(JSON.parse(JSON.stringify(typed({ title: 'x' }))))).toBe(true);
    expect(EDITOR_DRAFT.accept({ base: draftOf(opened) })).toBe(false);
  });
});
