import { currentRoute, normaliseRoute, resolveRoute } from './routes';
import { buildShelfMap, EMPTY_STUDY, type ShelfAccess, type StudySummary } from './shelf-map';

const ALL: ShelfAccess = { modules: { known: true, study: true, projects: true }, isAdmin: true };
const tracks: StudySummary = {
  loaded: true,
  dueToday: 0,
  tracks: [
    { id: 't1', title: 'Cálculo', status: 'ACTIVE', level: 2 },
    { id: 7, title: 'Física', status: 'PAUSED', level: 1 },
  ],
};

describe('route normalisation', () => {
  it.each([
    ['', 'game'],
    ['#', 'game'],
    ['#/', 'game'],
    ['#/board', 'board'],
    ['#board', 'board'],
    ['board///', 'board'],
    ['#/study/revisao/', 'study/revisao'],
    ['#/integrations/authorize?request=abc', 'integrations/authorize'],
    ['papers/42#section', 'papers/42'],
    ['#/?x=1', 'game'],
  ])('%j → %j', (raw, route) => {
    expect(normaliseRoute(raw)).toBe(route);
  });

  it.each([
    [{ hash: '', pathname: '/admin' }, 'admin'],
    [{ hash: '', pathname: '/admin/' }, 'admin'],
    [{ hash: '#/board', pathname: '/admin' }, 'board'],
    [{ hash: '', pathname: '/index.html' }, 'game'],
  ])('current route of %j is %j', (location, route) => {
    expect(currentRoute(location)).toBe(route);
  });
});

describe('route resolution', () => {
  const map = buildShelfMap(ALL, tracks, '');
  it.each([
    ['game', 'home', 'home', null, null],
    ['nowhere', 'home', 'home', null, null],
    ['board', 'shelf', 'shelf/board', null, null],
    ['board/anything/else', 'shelf', 'shelf/board', null, null],
    ['study/revisao', 'shelf', 'shelf/study/revisao', null, null],
    ['study/revisao/x', 'shelf', 'shelf/study/revisao', null, null],
    ['study', 'shelf', 'shelf/study', null, null],
    ['study/t1', 'shelf', 'shelf/study/t1', null, null],
    ['study/t1/licao', 'room', 'room/study/t1', 'licao', ''],
    ['study/7/licao', 'room', 'room/study/7', 'licao', ''],
    ['study/t1/outra', 'shelf', 'shelf/study/t1', null, null],
    ['study/missing/licao', 'shelf', 'shelf/study', null, null],
    ['papers', 'shelf', 'shelf/papers', null, null],
    ['papers/42', 'room', 'room/papers', 'paper', '42'],
    ['papers/42/page/3', 'room', 'room/papers', 'paper', '42/page/3'],
  ])('%s → %s %s', (route, kind, slot, room, param) => {
    const place = resolveRoute(route, map);
    expect(place).toMatchObject({ kind, slot, room, param, blocked: null });
  });

  it('gives corridor, index and the page key of a shelf, with its geometry', () => {
    const place = resolveRoute('study/7', map);
    expect(place).toMatchObject({ key: 'study', shelfKey: 'study/7', arm: 'estudo', index: 3 });
    expect(place.position).toEqual([-40, 0, 0]);
    expect(place.pose.position).toEqual([-28, 0, 0]);
    const room = resolveRoute('papers/1', map);
    expect(room.position[1]).toBeCloseTo(-25.5);
  });

  it.each([
    ['admin', { ...ALL, isAdmin: false }, 'Console'],
    ['study', { ...ALL, modules: { known: true, study: false, projects: true } }, 'Trilhas'],
    ['study/revisao/x', { ...ALL, modules: { known: true, study: false, projects: true } }, 'Revisão'],
    ['projects', { ...ALL, modules: { known: true, study: true, projects: false } }, 'Projetos'],
  ] as const)('%s is blocked for an account without access', (route, access, title) => {
    const place = resolveRoute(route, buildShelfMap(access, EMPTY_STUDY, route));
    expect(place.kind).toBe('home');
    expect(place.blocked?.title).toBe(title);
  });

  it('keeps module shelves while the module list is not known', () => {
    const place = resolveRoute('projects', buildShelfMap({ modules: { known: false }, isAdmin: false }, EMPTY_STUDY, ''));
    expect(place.slot).toBe('shelf/projects');
  });

  it('lands a deep link typed before the tracks load in the provisional track room', () => {
    const route = 'study/abc/licao';
    const before = resolveRoute(route, buildShelfMap(ALL, EMPTY_STUDY, route));
    expect(before).toMatchObject({ kind: 'room', room: 'licao', shelf: { title: 'Trilha', hint: 'Abrindo a trilha' } });

    const loaded = { ...tracks, tracks: [...tracks.tracks, { id: 'abc', title: 'Química', status: 'ACTIVE' }] };
    expect(resolveRoute(route, buildShelfMap(ALL, loaded, route)).shelf?.title).toBe('Química');
    expect(resolveRoute(route, buildShelfMap(ALL, tracks, route)).slot).toBe('shelf/study');
  });
});
