import { radioKeyIndex } from './radio-keys';

describe('radio group keys', () => {
  it.each([
    ['ArrowRight', 0, 1],
    ['ArrowDown', 2, 3],
    ['ArrowRight', 5, 0],
    ['ArrowLeft', 0, 5],
    ['ArrowUp', 3, 2],
    ['Home', 4, 0],
    ['End', 1, 5],
    ['Enter', 1, null],
    ['a', 1, null],
  ] as const)('%s from option %i of six → %s', (key, index, next) => {
    expect(radioKeyIndex(key, index, 6)).toBe(next);
  });

  it('moves nowhere in an empty group', () => {
    expect(radioKeyIndex('ArrowRight', 0, 0)).toBeNull();
  });
});
