import { describe, expect, it } from 'vitest';
import { ActiveClock } from './active-time';

function setup() {
  let now = 0;
  let visible = true;
  const added: number[] = [];
  const clock = new ActiveClock((seconds) => added.push(seconds), () => now, () => visible);
  return {
    clock,
    added,
    advance: (ms: number) => void (now += ms),
    setVisible: (value: boolean) => {
      visible = value;
      clock.visibilityChanged();
    },
  };
}

describe('active study time', () => {
  it('adds the time since the mark at each flush while visible', () => {
    const { clock, added, advance } = setup();
    advance(5000);
    clock.flush();
    advance(2500);
    clock.flush();
    expect(added).toEqual([5, 2.5]);
  });

  it('adds time up to hiding, nothing while hidden, and restarts the mark when shown', () => {
    const { clock, added, advance, setVisible } = setup();
    advance(3000);
    setVisible(false);
    advance(60_000);
    clock.flush();
    setVisible(true);
    advance(2000);
    clock.flush();
    expect(added).toEqual([3, 2]);
  });
});
