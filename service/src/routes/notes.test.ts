import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { openSse } from '../../test-support/sse-reader';

const session = serviceWithFreshUser();

const { call } = session;
const create = async (note: object) => (await call('POST', '/notes', { title: 'T', content: '', tags: [], category: 'geral', pinned: false, ...note })).body;
const titles = async (query = '') => (await call('GET', `/notes${query}`)).body.map((note: { title: string }) => note.title);

describe('notes', () => {
  it('creates, reads back, updates only what is sent, and deletes a note', async () => {
    const created = await call('POST', '/notes', { title: '  Plano  ', content: 'a\nb', tags: [' x ', '', 'y', 'x'], category: 'ideia', pinned: true });
    expect(created.status).toBe(201);
    expect(created.body).toMatchObject({ title: 'Plano', content: 'a\nb', tags: ['x', 'y'], category: 'ideia', pinned: true });
    const id = created.body.id;

    const unpinned = await call('PUT', `/notes/${id}`, { pinned: false });
    expect(unpinned.body).toMatchObject({ title: 'Plano', tags: ['x', 'y'], pinned: false });
    expect((await call('PUT', `/notes/${id}`, { title: '   ' })).body.title).toBe('Sem título');

    expect((await call('DELETE', `/notes/${id}`)).status).toBe(204);
    expect((await call('GET', `/notes/${id}`)).status).toBe(404);
  });

  it('filters by search text (literally), tag, category and pin', async () => {
    await create({ title: 'Álgebra', content: 'autovetores no capítulo 5', tags: ['estudo'], category: 'reflexao' });
    await create({ title: 'Compras', content: '100% algodão', tags: ['casa'], category: 'lembrete', pinned: true });
    await create({ title: 'Outra', content: 'estudo de caso', tags: ['estudo', 'casa'], category: 'reflexao' });

    const cases: [string, string[]][] = [
      ['?q=AUTOVET', ['Álgebra']],
      [`?q=${encodeURIComponent('capítulo')}`, ['Álgebra']],
      ['?q=100%25', ['Compras']],
      ['?q=%25', ['Compras']],
      ['?q=_', []],
      ['?tag=casa', ['Outra', 'Compras']],
      ['?category=reflexao', ['Outra', 'Álgebra']],
      ['?pinned=true', ['Compras']],
      ['?q=estudo&tag=estudo', ['Outra', 'Álgebra']],
    ];
    for (const [query, expected] of cases) expect([query, await titles(query)]).toEqual([query, expected]);
  });

  it('summarises tags by use and categories in their fixed order', async () => {
    await create({ tags: ['b', 'a'], category: 'ideia' });
    await create({ tags: ['a'] });
    expect((await call('GET', '/notes/tags')).body).toEqual({ tags: [{ name: 'a', count: 2 }, { name: 'b', count: 1 }] });
    const categories = (await call('GET', '/notes/categories')).body.categories;
    expect(categories.slice(0, 2)).toEqual([{ key: 'ideia', count: 1 }, { key: 'reflexao', count: 0 }]);
  });

  it('refuses bad bodies with the field, and other accounts’ notes as not found, changing nothing', async () => {
    const note = await create({ title: 'Minha' });
    const bad: [object, string][] = [
      [{ category: 'outra' }, 'category'],
      [{ tags: 'a,b' }, 'tags'],
      [{ tags: [1] }, 'tags'],
      [{ pinned: 'sim' }, 'pinned'],
    ];
    for (const [body, field] of bad) {
      const answer = await call('PUT', `/notes/${note.id}`, body);
      expect(answer.status).toBe(422);
      expect(answer.body.detail[0].loc).toEqual(['body', field]);
    }
    const other = await session.service.signUp();
    for (const [method, body] of [['GET'], ['PUT', { title: 'X' }], ['DELETE']] as const) {
      expect((await call(method, `/notes/${note.id}`, body, other.token)).status).toBe(404);
    }
    expect((await call('GET', '/notes', undefined, other.token)).body).toEqual([]);
    expect(await titles()).toEqual(['Minha']);
    expect((await call('GET', '/notes', undefined, 'nope')).status).toBe(401);
  });

  it('publishes NOTE events to the owner as notes change', async () => {
    const events = await openSse(`${session.service.base}/events/stream?token=${session.user.token}`);
    await events.nextMessage();
    const note = await create({});
    await call('PUT', `/notes/${note.id}`, { pinned: true });
    await call('DELETE', `/notes/${note.id}`);
    const seen = [];
    for (let index = 0; index < 3; index += 1) seen.push(JSON.parse((await events.nextMessage())!.data));
    events.close();
    expect(seen.map((event) => `${event.event_type}.${event.event}`)).toEqual(['NOTE.CREATED', 'NOTE.UPDATED', 'NOTE.DELETED']);
    expect(seen[0].metadata).toEqual({ note_id: note.id });
  });
});
