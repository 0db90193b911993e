import { categoryOf, draftOf, excerpt, notePayload, notesCacheName, orderNotes, parseTags, EMPTY_DRAFT, type Note } from './note-rules';

const note = (id: string, pinned = false): Note => ({ id, title: id, content: '', tags: [], category: 'geral', pinned });

describe('note rules', () => {
  it.each([
    [' a, ,b ,', ['a', 'b']],
    ['', []],
    [' , ,', []],
    ['estudo,  leitura atenta ', ['estudo', 'leitura atenta']],
  ])('splits the tags text %j', (text, tags) => {
    expect(parseTags(text)).toEqual(tags);
  });

  it('saves a blank title as "Sem título", trims the content and keeps category and pin', () => {
    expect(notePayload({ title: '   ', content: '  corpo \n', tagsText: 'x, y', category: 'ideia', pinned: true })).toEqual({
      title: 'Sem título',
      content: 'corpo',
      tags: ['x', 'y'],
      category: 'ideia',
      pinned: true,
    });
    expect(notePayload(EMPTY_DRAFT).category).toBe('geral');
  });

  it('puts pinned notes first, each group in the order received', () => {
    const order = orderNotes([note('a'), note('b', true), note('c'), note('d', true)]).map((n) => n.id);
    expect(order).toEqual(['b', 'd', 'a', 'c']);
  });

  it.each([
    ['x'.repeat(240), 'x'.repeat(240)],
    ['x'.repeat(241), `${'x'.repeat(240)}…`],
  ])('cuts the card text at 240 characters', (content, shown) => {
    expect(excerpt(content)).toBe(shown);
  });

  it('reads unknown categories as "geral" and fills the editor with the tags joined', () => {
    const odd = { ...note('n'), category: 'outra', tags: ['a', 'b'] };
    expect(categoryOf(odd)).toBe('geral');
    expect(draftOf(odd)).toMatchObject({ tagsText: 'a, b', category: 'geral' });
  });

  it('names the cached copy after the query, absent values empty', () => {
    expect(notesCacheName({ q: 'plano', tag: '', category: 'ideia' })).toBe('notes:plano||ideia');
  });
});
