import { buildShelfMap, EMPTY_STUDY, type ShelfAccess, type StudySummary } from './shelf-map';

const ALL: ShelfAccess = { modules: { known: true, study: true, projects: true }, isAdmin: true };
const keys = (access: ShelfAccess, study: StudySummary = EMPTY_STUDY, wanted = '') =>
  Object.fromEntries(Object.entries(buildShelfMap(access, study, wanted)).map(([arm, s]) => [arm, s.map((x) => x.key)]));

describe('shelf map', () => {
  it('lists the catalogue in corridor order for a full account', () => {
    expect(keys(ALL)).toEqual({
      assistente: ['architect'],
      estudo: ['study', 'study/revisao'],
      trabalho: ['board', 'projects'],
      objetivos: ['wishes', 'routines'],
      acervo: ['notes', 'papers'],
      voce: ['memories', 'journey', 'analytics', 'integrations', 'admin'],
    });
  });

  it.each([
    ['modules not known yet', { modules: { known: false }, isAdmin: false }, ['study', 'study/revisao'], ['board', 'projects'], false],
    ['study off', { modules: { known: true, study: false, projects: true }, isAdmin: true }, [], ['board', 'projects'], true],
    ['projects off', { modules: { known: true, study: true, projects: false }, isAdmin: false }, ['study', 'study/revisao'], ['board'], false],
  ] as const)('%s', (_label, access, estudo, trabalho, admin) => {
    const map = keys(access);
    expect(map.estudo).toEqual(estudo);
    expect(map.trabalho).toEqual(trabalho);
    expect(map.voce.includes('admin')).toBe(admin);
  });

  it('appends active and paused tracks with their badges and hints, and the review count', () => {
    const study: StudySummary = {
      loaded: true,
      dueToday: 3,
      tracks: [
        { id: 'a', title: 'Um', status: 'ACTIVE', level: 4, lessons_generated: 5, lessons_answered: 4 },
        { id: 'b', title: '', status: 'ACTIVE', lessons_generated: 9, lessons_answered: 6 },
        { id: 'c', title: 'Três', status: 'PAUSED', level: 2, lessons_generated: 3, lessons_answered: 1 },
        { id: 'd', title: 'Quatro', status: 'ACTIVE', level: 1, lessons_generated: 1, lessons_answered: 3 },
        { id: 'e', title: 'Arquivada', status: 'ARCHIVED' },
      ],
    };
    const shelves = buildShelfMap(ALL, study, '').estudo.map(({ key, title, hint, badge }) => ({ key, title, hint, badge }));
    expect(shelves).toEqual([
      { key: 'study', title: 'Trilhas', hint: 'Todas as trilhas e uma nova', badge: undefined },
      { key: 'study/revisao', title: 'Revisão', hint: '3 cartões vencem hoje', badge: 3 },
      { key: 'study/a', title: 'Um', hint: 'Nível 4 · lição esperando', badge: 1 },
      { key: 'study/b', title: 'Trilha', hint: 'Nível 1 · 3 lições esperando', badge: 3 },
      { key: 'study/c', title: 'Três', hint: 'Nível 2 · pausada', badge: 2 },
      { key: 'study/d', title: 'Quatro', hint: 'Nível 1', badge: undefined },
    ]);
    expect(buildShelfMap(ALL, { ...study, dueToday: 1 }, '').estudo[1].hint).toBe('1 cartão vence hoje');
  });

  it.each([
    ['study/abc', false, true],
    ['study/abc/licao', false, true],
    ['study/revisao', false, false],
    ['study', false, false],
    ['study/abc', true, false],
  ])('a provisional shelf for %s (tracks loaded: %s) is %s', (wanted, loaded, expected) => {
    const map = buildShelfMap(ALL, { ...EMPTY_STUDY, loaded }, wanted);
    expect(map.estudo.some((s) => s.key === 'study/abc')).toBe(expected);
  });

  it('offers no tracks when the study module is off', () => {
    const study: StudySummary = { loaded: true, dueToday: 2, tracks: [{ id: 'a', status: 'ACTIVE' }] };
    expect(buildShelfMap({ ...ALL, modules: { known: true, study: false, projects: true } }, study, 'study/a').estudo).toEqual([]);
  });
});
