import { keyAction, type KeyInput } from './navigation-keys';
import { backRoute, corridorRoute, stepRoute } from './navigation-moves';
import { resolveRoute } from './routes';
import { buildShelfMap, EMPTY_STUDY } from './shelf-map';

const map = buildShelfMap({ modules: { known: true, study: false, projects: true }, isAdmin: false }, EMPTY_STUDY, '');
const at = (route: string) => resolveRoute(route, map);

describe('moves', () => {
  it.each([
    ['board', 1, 'projects'],
    ['projects', 1, null],
    ['board', -1, 'game'],
    ['projects', -1, 'board'],
    ['game', 1, null],
    ['papers/3', 1, null],
  ] as const)('step from %s by %i → %s', (route, direction, target) => {
    expect(stepRoute(at(route), map, direction)).toBe(target);
  });

  it.each([
    ['papers/3', 'papers'],
    ['papers', 'game'],
    ['game', null],
  ])('back from %s → %s', (route, target) => {
    expect(backRoute(at(route))).toBe(target);
  });

  it('goes to the first shelf of an open corridor and nowhere for a closed one', () => {
    expect(corridorRoute(map, 'voce')).toBe('memories');
    expect(corridorRoute(map, 'estudo')).toBeNull();
  });
});

describe('keys', () => {
  const key = (k: string, extra: Partial<KeyInput> = {}): KeyInput => ({
    key: k,
    ctrl: false,
    meta: false,
    alt: false,
    shift: false,
    inTextField: false,
    textFieldHasText: false,
    inFormControl: false,
    focusOnBodyOrHeading: true,
    canScroll: () => false,
    ...extra,
  });
  it.each([
    ['Ctrl+K anywhere', key('k', { ctrl: true, inTextField: true }), 'board', false, { type: 'focus-assistant' }],
    ['Cmd+K', key('K', { meta: true }), 'game', false, { type: 'focus-assistant' }],
    ['Escape in a field with text', key('Escape', { inTextField: true, textFieldHasText: true }), 'board', false, null],
    ['Escape in an empty field', key('Escape', { inTextField: true }), 'board', false, { type: 'leave-field' }],
    ['Escape with the drawer open', key('Escape'), 'board', true, { type: 'close-drawer' }],
    ['Escape on a shelf', key('Escape'), 'board', false, { type: 'back' }],
    ['a digit in a field', key('3', { inTextField: true }), 'board', false, null],
    ['a digit with Shift', key('3', { shift: true }), 'board', false, null],
    ['0', key('0'), 'board', false, { type: 'home' }],
    ['2', key('2'), 'board', false, { type: 'corridor', id: 'estudo' }],
    ['6', key('6'), 'game', false, { type: 'corridor', id: 'voce' }],
    ['7', key('7'), 'game', false, null],
    ['ArrowLeft at home', key('ArrowLeft'), 'game', false, { type: 'corridor', id: 'estudo' }],
    ['ArrowDown at home', key('ArrowDown'), 'game', false, { type: 'corridor', id: 'acervo' }],
    ['ArrowLeft on a shelf', key('ArrowLeft'), 'board', false, null],
    ['PageDown on a shelf', key('PageDown', { focusOnBodyOrHeading: false }), 'board', false, { type: 'step', direction: 1 }],
    ['PageUp on a shelf', key('PageUp'), 'board', false, { type: 'step', direction: -1 }],
    ['ArrowDown on the heading', key('ArrowDown'), 'board', false, { type: 'step', direction: 1 }],
    ['ArrowDown inside the page', key('ArrowDown', { focusOnBodyOrHeading: false }), 'board', false, null],
    ['PageDown while the page can still scroll', key('PageDown', { canScroll: (d) => d === 1 }), 'board', false, null],
    ['PageUp while only downward scroll remains', key('PageUp', { canScroll: (d) => d === 1 }), 'board', false, { type: 'step', direction: -1 }],
    ['PageDown in a room', key('PageDown'), 'papers/1', false, null],
    ['ArrowLeft at home on a radio or a select', key('ArrowLeft', { inFormControl: true }), 'game', false, null],
    ['a digit on a form control', key('4', { inFormControl: true }), 'game', false, null],
    ['PageDown on a form control', key('PageDown', { inFormControl: true }), 'board', false, null],
    ['Escape on a form control', key('Escape', { inFormControl: true }), 'board', false, { type: 'back' }],
  ] as const)('%s', (_label, input, route, drawer, action) => {
    expect(keyAction(input, at(route), drawer)).toEqual(action);
  });
});
