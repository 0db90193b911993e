import type { IntroKind } from './intro-timeline';

/** The full intro plays again once the last one is older than this. */
export const FULL_INTRO_AFTER_MS = 6 * 60 * 60 * 1000;
/** Account-storage key holding the time of the last intro. */
export const LAST_INTRO_KEY = 'qz:tesseract-opening-v1';

export interface IntroContext {
  readonly moving: boolean;
  /** A sign-in attempt just succeeded (as opposed to a restored session). */
  readonly signingIn: boolean;
  readonly firstPlaceIsHome: boolean;
  /** Milliseconds since the epoch of the last intro; 0 when none. */
  readonly lastIntroAt: number;
  readonly now: number;
}

/** Which intro the first arrival after sign-in plays. */
export function chooseIntro(c: IntroContext): IntroKind {
  if (!c.moving) return 'none';
  if (c.signingIn) return 'dive';
  if (!c.firstPlaceIsHome) return 'none';
  return c.now - c.lastIntroAt > FULL_INTRO_AFTER_MS ? 'full' : 'short';
}
