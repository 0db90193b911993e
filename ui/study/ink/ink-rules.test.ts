import { accepts, decidePointerDown, isPalm, type ActivePointer, type InputMode } from './ink-rules';
import type { PointerKind } from './stroke-outline';

describe('palm test', () => {
  it.each([
    [{ width: 28, height: 10 }, true],
    [{ width: 10, height: 28 }, true],
    [{ width: 27.9, height: 27.9 }, false],
    [{}, false],
    [{ width: 0, height: 0 }, false],
  ])('%o is a palm: %s', (contact, palm) => {
    expect(isPalm(contact)).toBe(palm);
  });
});

describe('which pointers draw', () => {
  it.each<[InputMode, PointerKind, boolean, boolean, boolean]>([
    ['auto', 'touch', false, true, true],
    ['auto', 'touch', true, true, false],
    ['auto', 'mouse', true, true, false],
    ['auto', 'touch', true, false, true],
    ['auto', 'pen', true, true, true],
    ['pen', 'touch', false, false, false],
    ['pen', 'mouse', false, false, false],
    ['pen', 'pen', true, false, true],
    ['touch', 'touch', true, true, true],
    ['touch', 'pen', true, true, true],
  ])('%s mode, %s, pen seen %s, palm %s: %s', (mode, kind, penSeen, palm, expected) => {
    expect(accepts(mode, kind, penSeen, palm)).toBe(expected);
  });
});

describe('pointer down', () => {
  const finger: ActivePointer = { pointerId: 1, kind: 'touch', captured: true };
  const pen: ActivePointer = { pointerId: 2, kind: 'pen', captured: true };
  const down = (pointerId: number, kind: PointerKind, palm = false) => ({ pointerId, kind, palm });

  it.each<[string, InputMode, ActivePointer | null, ReturnType<typeof down>, boolean, Partial<ReturnType<typeof decidePointerDown>>]>([
    ['nothing active starts a stroke', 'auto', null, down(1, 'mouse'), false, { commitActive: false, action: 'start', penSeen: false }],
    ['a pen while a finger draws replaces the finger stroke', 'auto', finger, down(2, 'pen'), false, { commitActive: false, action: 'replace', penSeen: true }],
    ['in touch mode the pen waits for the finger', 'touch', finger, down(2, 'pen'), false, { commitActive: false, action: 'ignore' }],
    ['a second finger is ignored', 'auto', finger, down(3, 'touch'), false, { commitActive: false, action: 'ignore' }],
    ['a second pen commits the first and starts', 'auto', pen, down(4, 'pen'), true, { commitActive: true, action: 'start' }],
    ['the same pointer again commits and starts', 'auto', finger, down(1, 'touch'), false, { commitActive: true, action: 'start' }],
    ['a lost capture commits and lets the new pointer start', 'auto', { ...finger, captured: false }, down(5, 'touch'), false, { commitActive: true, action: 'start' }],
    ['a palm after a pen is ignored, the pen stroke goes on', 'auto', pen, down(6, 'touch', true), true, { commitActive: false, action: 'ignore' }],
    ['a palm before any pen draws', 'auto', null, down(6, 'touch', true), false, { action: 'start', penSeen: false }],
    ['a palm after a pen was seen draws nothing', 'auto', null, down(6, 'touch', true), true, { action: 'ignore' }],
    ['an ignored pen is still seen', 'touch', finger, down(2, 'pen'), false, { penSeen: true }],
    ['pen mode ignores the finger', 'pen', null, down(1, 'touch'), false, { action: 'ignore' }],
  ])('%s', (_name, mode, active, event, penSeen, expected) => {
    expect(decidePointerDown(mode, active, event, penSeen)).toMatchObject(expected);
  });
});
