import { approachAlpha, depthFade, slotBlur, slotInteractive, slotTarget, type SlotIdentity, type ViewState } from './slot-visibility';

const onShelf: ViewState = {
  placeKind: 'shelf', placeSlot: 'shelf/board', placeArm: 2, placeIndex: 0, panelFormed: true, intro: null,
};
const atHome: ViewState = { ...onShelf, placeKind: 'home', placeSlot: 'home', placeArm: 6, placeIndex: 0 };
const slot = (id: string, role: SlotIdentity['role'], arm: number, index: number): SlotIdentity => ({ id, role, arm, index });

describe('slot visibility', () => {
  it.each<{ name: string; s: SlotIdentity; view: ViewState; target: number }>([
    { name: 'current ghost once its panel formed', s: slot('shelf/board', 'shelf', 2, 0), view: onShelf, target: 0 },
    { name: 'current ghost before its panel formed', s: slot('shelf/board', 'shelf', 2, 0), view: { ...onShelf, panelFormed: false }, target: 1 },
    { name: 'current ghost early in an intro', s: slot('shelf/board', 'shelf', 2, 0), view: { ...onShelf, panelFormed: false, intro: { kind: 'short', t: 0.5 } }, target: 0 },
    { name: 'current ghost late in an intro', s: slot('shelf/board', 'shelf', 2, 0), view: { ...onShelf, panelFormed: false, intro: { kind: 'full', t: 0.6 } }, target: 1 },
    { name: 'current ghost at 70% of a dive', s: slot('shelf/board', 'shelf', 2, 0), view: { ...onShelf, panelFormed: false, intro: { kind: 'dive', t: 0.7 } }, target: 0 },
    { name: 'next shelf', s: slot('shelf/projects', 'shelf', 2, 1), view: onShelf, target: 0.4 },
    { name: 'the shelf after', s: slot('shelf/x', 'shelf', 2, 2), view: onShelf, target: 0.18 },
    { name: 'three shelves on', s: slot('shelf/y', 'shelf', 2, 3), view: onShelf, target: 0 },
    { name: 'next shelf of another corridor', s: slot('shelf/wishes', 'shelf', 3, 1), view: onShelf, target: 0 },
    { name: 'mouth on a shelf', s: slot('mouth/estudo', 'label', 1, 0), view: onShelf, target: 0 },
    { name: 'mouth at the Núcleo', s: slot('mouth/estudo', 'label', 1, 0), view: atHome, target: 1 },
    { name: 'mouth during the intro', s: slot('mouth/estudo', 'label', 1, 0), view: { ...atHome, intro: { kind: 'full', t: 0.9 } }, target: 0 },
    { name: 'anything in standby', s: slot('mouth/estudo', 'label', 1, 0), view: { ...atHome, intro: { kind: 'standby', t: 0 } }, target: 0 },
  ])('$name → $target', ({ s, view, target }) => {
    expect(slotTarget(s, view)).toBe(target);
  });

  it('eases alphas at 5.5 per second, or snaps with motion off', () => {
    expect(approachAlpha(0, 1, 0.1, true)).toBeCloseTo(0.55);
    expect(approachAlpha(0.9, 0.4, 0.05, true)).toBeCloseTo(0.625);
    expect(approachAlpha(0.2, 1, 0.5, true)).toBe(1);
    expect(approachAlpha(0, 0.4, 0.01, false)).toBe(0.4);
  });

  it.each([
    { depth: 12, sharp: true, blur: 0 },
    { depth: 22, sharp: true, blur: 2.75 },
    { depth: 22, sharp: false, blur: 4.75 },
    { depth: 12.5, sharp: true, blur: 0 },
    { depth: 2, sharp: true, blur: 10 },
  ])('blurs a slot $depth units away by $blur px (sharp role: $sharp)', ({ depth, sharp, blur }) => {
    expect(slotBlur(depth, sharp)).toBe(blur);
  });

  it('fades slots in between 1.6 and 5.8 units, and lets only visible mouths at the Núcleo take input', () => {
    expect([depthFade(1), depthFade(8)]).toEqual([0, 1]);
    expect(depthFade(3.7)).toBeCloseTo(0.5);
    expect(slotInteractive('label', 0.6, true, false)).toBe(true);
    expect(slotInteractive('label', 0.5, true, false)).toBe(false);
    expect(slotInteractive('label', 1, true, true)).toBe(false);
    expect(slotInteractive('label', 1, false, false)).toBe(false);
    expect(slotInteractive('shelf', 1, true, false)).toBe(false);
  });
});
