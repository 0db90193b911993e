import { beforeAll, describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { refusedAt } from '../../test-support/refusals';
import { recordEvents } from '../../test-support/event-recorder';

const session = serviceWithFreshUser();
let events: ReturnType<typeof recordEvents>;
beforeAll(() => {
  events = recordEvents(session.service.hub);
});

const { call } = session;
const newCard = async (title = 'Tarefa') => (await call('POST', '/board/cards', { title, difficulty: 1, list: 'To Do' })).body.card.id as string;
const cardLabels = async (id: string) =>
  (await call('GET', '/board')).body.columns.flatMap((column: any) => column.cards).find((card: any) => card.id === id).labels;

describe('board labels', () => {
  it('creates a label on first use, reuses it whatever the accents and case, and lists it by name', async () => {
    const first = await newCard('Um');
    const second = await newCard('Dois');
    events.take(session.user.user_id);
    const added = await call('POST', `/board/cards/${first}/labels`, { name: ' Ação ' });
    expect(added.status).toBe(200);
    expect(events.take(session.user.user_id)).toEqual(['LABEL:CREATED', 'LABEL:ATTACHED']);
    const again = await call('POST', `/board/cards/${second}/labels`, { name: 'acao' });
    expect(again.body.label_id).toBe(added.body.label_id);
    expect(events.take(session.user.user_id)).toEqual(['LABEL:ATTACHED']);
    await call('POST', '/board/labels', { name: 'Beta', color: 'green' });
    expect((await call('GET', '/board/labels')).body).toEqual([
      { id: added.body.label_id, name: 'Ação', color: null },
      { id: expect.any(String), name: 'Beta', color: 'green' },
    ]);
    expect(await cardLabels(second)).toEqual([{ id: added.body.label_id, name: 'Ação', color: null }]);
  });

  it('refuses a second label with the same name and keeps one', async () => {
    expect((await call('POST', '/board/labels', { name: 'Casa' })).status).toBe(201);
    const duplicate = await call('POST', '/board/labels', { name: 'CASA' });
    expect(duplicate.status).toBe(409);
    expect((await call('GET', '/board/labels')).body).toHaveLength(1);
  });

  it('detaches a label with 204 and answers 404 when the card does not carry it', async () => {
    const card = await newCard();
    const { label_id } = (await call('POST', `/board/cards/${card}/labels`, { name: 'foco' })).body;
    events.take(session.user.user_id);
    expect((await call('DELETE', `/board/cards/${card}/labels/${label_id}`)).status).toBe(204);
    expect(events.take(session.user.user_id)).toEqual(['LABEL:DETACHED']);
    expect(await cardLabels(card)).toEqual([]);
    expect((await call('DELETE', `/board/cards/${card}/labels/${label_id}`)).status).toBe(404);
  });

  it.each([
    ['an empty name', { name: '   ' }, 'O nome da etiqueta não pode ficar vazio.'],
    ['a name that is not text', { name: 7 }, refusedAt('name')],
    ['no name', {}, refusedAt('name')],
  ])('refuses a label with %s and changes nothing', async (_case, body, detail) => {
    const card = await newCard();
    const answer = await call('POST', `/board/cards/${card}/labels`, body);
    expect(answer.status).toBe(422);
    expect(answer.body.detail).toEqual(detail);
    expect((await call('GET', '/board/labels')).body).toEqual([]);
  });

  it("never labels another user's card nor removes another user's label", async () => {
    const card = await newCard();
    const { label_id } = (await call('POST', `/board/cards/${card}/labels`, { name: 'minha' })).body;
    const intruder = await session.service.signUp();
    const as = (method: string, path: string, body?: unknown) => session.service.api(method, path, { token: intruder.token, body });
    expect((await as('POST', `/board/cards/${card}/labels`, { name: 'intrusa' })).status).toBe(404);
    expect((await as('DELETE', `/board/cards/${card}/labels/${label_id}`)).status).toBe(404);
    expect((await as('GET', '/board/labels')).body).toEqual([]);
    expect((await cardLabels(card)).map((label: any) => label.name)).toEqual(['minha']);
  });
});

describe('bulk actions', () => {
  it.each([
    ['move_to', { move_to: 'Doing' }, (card: any) => card.list === 'Doing'],
    ['add_label', { add_label: 'lote' }, (card: any) => card.labels[0]?.name === 'lote'],
    ['due', { due: '2026-05-01' }, (card: any) => card.due === '2026-05-02T02:59:00.000Z'],
    ['archive', { archive: true }, (card: any) => card === undefined],
  ])('applies %s to every card given and reports each', async (_name, action, holds) => {
    const ids = [await newCard('A'), await newCard('B')];
    const answer = await call('POST', '/board/cards/bulk', { card_ids: [...ids, 'nao-existe'], ...action });
    expect(answer.body).toEqual({ done: ids, failed: [{ id: 'nao-existe', reason: 'Cartão não encontrado.' }] });
    const cards = (await call('GET', '/board')).body.columns.flatMap((column: any) => column.cards);
    for (const id of ids) expect(holds(cards.find((card: any) => card.id === id))).toBe(true);
  });

  it('removes a label and clears deadlines in bulk', async () => {
    const ids = [await newCard('A'), await newCard('B')];
    await call('POST', '/board/cards/bulk', { card_ids: ids, add_label: 'tirar' });
    await call('POST', '/board/cards/bulk', { card_ids: ids, due: '2026-05-01' });
    expect((await call('POST', '/board/cards/bulk', { card_ids: ids, remove_label: 'TIRAR' })).body.done).toEqual(ids);
    expect((await call('POST', '/board/cards/bulk', { card_ids: ids, clear_due: true })).body.done).toEqual(ids);
    const cards = (await call('GET', '/board')).body.columns[0].cards;
    expect(cards.map((card: any) => [card.labels, card.due])).toEqual([[[], null], [[], null]]);
  });

  it.each([
    ['no action', {}],
    ['two actions', { move_to: 'Done', archive: true }],
    ['archive false', { archive: false }],
    ['an empty list of cards', { card_ids: [], move_to: 'Done' }],
    ['a card id that is not text', { card_ids: [1], move_to: 'Done' }],
    ['an unknown column', { move_to: 'Backlog' }],
  ])('refuses a bulk request with %s and changes nothing', async (_case, body) => {
    const card = await newCard();
    const before = (await call('GET', '/board')).body;
    const answer = await call('POST', '/board/cards/bulk', { card_ids: [card], ...body });
    expect(answer.status).toBe(422);
    expect((await call('GET', '/board')).body).toEqual(before);
  });

  it("counts another user's cards as failed and leaves them alone", async () => {
    const card = await newCard();
    const intruder = await session.service.signUp();
    const answer = await session.service.api('POST', '/board/cards/bulk', { token: intruder.token, body: { card_ids: [card], archive: true } });
    expect(answer.body).toEqual({ done: [], failed: [{ id: card, reason: 'Cartão não encontrado.' }] });
    expect((await call('GET', '/board')).body.columns[0].cards).toHaveLength(1);
  });
});

describe('sprint', () => {
  it('files the Done cards into a finalised sprint once, paying the bonus and telling the streams', async () => {
    const done = [await newCard('Feita 1'), await newCard('Feita 2')];
    const open = await newCard('Aberta');
    await call('POST', '/board/cards/bulk', { card_ids: done, move_to: 'Done' });
    const expBefore = (await call('GET', `/game/profile/${session.user.user_id}`)).body.exp;
    events.take(session.user.user_id);

    const finalized = await call('POST', '/board/sprint/finalize');
    expect(finalized.body).toMatchObject({ sprint: 1, cards_finalized: 2, exp_awarded: 10 });
    expect(events.take(session.user.user_id)).toEqual(['EXP:GAINED', 'SPRINT:FINALIZED']);
    const board = (await call('GET', '/board')).body;
    expect(board.can_finalize_sprint).toBe(true);
    expect(board.columns.flatMap((column: any) => column.cards.map((card: any) => card.id))).toEqual([open]);
    expect((await call('GET', '/board/stats')).body).toMatchObject({ sprints_finalized: 1, cards_completed_total: 2 });
    expect((await call('GET', `/game/profile/${session.user.user_id}`)).body.exp).toBe(expBefore + 10);
    expect((await call('POST', '/board/sprint/finalize')).status).toBe(409);
  });
});
