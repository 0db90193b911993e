import { errorMessage } from '../../foundation/errors/error-message';
import type { UserMark } from './paper-records';

/** `refused` names the marks the service would not keep, and why; the others are saved without them. */
export type SaverState = { saving: boolean; failure: string | null; refused: string | null };

/** Why the service would refuse one mark; null when it keeps it. */
export type MarkCheck = (mark: UserMark) => string | null;

/** The marks the service keeps, and a sentence naming each one it would refuse. */
function screen(marks: UserMark[], check: MarkCheck, name: (mark: UserMark) => string): { kept: UserMark[]; refused: string | null } {
  const kept: UserMark[] = [];
  const reasons: string[] = [];
  for (const mark of marks) {
    const problem = check(mark);
    if (problem === null) kept.push(mark);
    else reasons.push(`${name(mark)}: ${problem}`);
  }
  return { kept, refused: reasons.length > 0 ? reasons.join(' ') : null };
}

/** Network failures and the service's own troubles pass; a refused list (too large, invalid) stays refused. */
function worthRetrying(error: unknown): boolean {
  const status = (error as { status?: unknown } | null)?.status;
  return typeof status !== 'number' || status >= 500 || status === 408 || status === 429 || status === 0;
}

/**
 * Sends the whole list of marks, one save at a time: while a save is out, only the newest list waits
 * (older ones are dropped, so a late answer can never put back an older list). A failed save is reported
 * and retried after `retryMs` (unless the service refused the list itself) or on `retryNow`.
 * A mark the service would refuse is left out of what is sent and named, so one bad mark never keeps
 * the others from being saved.
 */
export function createAnnotationSaver(
  send: (marks: UserMark[]) => Promise<unknown>,
  onState: (state: SaverState) => void,
  options: { retryMs?: number; check?: MarkCheck; name?: (mark: UserMark) => string } = {},
) {
  const { retryMs = 4000, check = () => null, name = (mark: UserMark) => mark.id } = options;
  let refused: string | null = null;
  let waiting: UserMark[] | null = null;
  let busy = false;
  let timer: ReturnType<typeof setTimeout> | null = null;
  let failure: string | null = null;
  let stopped = false;

  const report = () => onState({ saving: busy || waiting !== null, failure, refused });

  async function pump(): Promise<void> {
    if (busy || stopped) return;
    while (waiting && !stopped) {
      const marks = waiting;
      waiting = null;
      busy = true;
      const screened = screen(marks, check, name);
      refused = screened.refused;
      report();
      try {
        await send(screened.kept);
        failure = null;
      } catch (error) {
        failure = errorMessage(error) || 'Falha ao salvar';
        // A newer list that arrived meanwhile is the one to retry.
        waiting ??= marks;
        busy = false;
        if (!stopped && worthRetrying(error)) {
          timer = setTimeout(() => {
            timer = null;
            void pump();
          }, retryMs);
        }
        report();
        return;
      }
      busy = false;
    }
    report();
  }

  return {
    save(marks: UserMark[]) {
      waiting = marks;
      if (timer === null) void pump();
      else report();
    },
    retryNow() {
      if (timer !== null) clearTimeout(timer);
      timer = null;
      void pump();
    },
    /** True while a list has not reached the service. */
    pending: () => busy || waiting !== null,
    stop() {
      stopped = true;
      if (timer !== null) clearTimeout(timer);
    },
  };
}
