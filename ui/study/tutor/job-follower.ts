/** Polling a teaching job until it finishes, with a pause that grows while the service does not answer. */

export const POLL_MS = 1500;
/** Failed polls in a row after which the follower gives up and the panel offers a retry. */
export const MAX_FAILURES = 5;
const MAX_DELAY_MS = 15_000;

/** The wait after the n-th failure in a row: twice as long each time, within a ceiling. */
export function failureDelay(failures: number): number {
  return Math.min(POLL_MS * 2 ** failures, MAX_DELAY_MS);
}

export interface FollowerOptions<J> {
  fetchJob(): Promise<J>;
  /** Shows a job as it stands; answers true once it is finished, which ends the following. */
  onJob(job: J): boolean;
  /** The polls kept failing: following has stopped with this error. */
  onGiveUp(error: unknown): void;
}

export interface JobFollower {
  stop(): void;
  /** Settles when the following ends, for whatever reason. */
  readonly done: Promise<void>;
}

// Refused sessions and session changes are the session layer's to handle: polling just stops.
const sessionEnded = (error: unknown) => {
  const status = (error as { status?: unknown } | null)?.status;
  return status === 401 || status === 499;
};

export function followJob<J>({ fetchJob, onJob, onGiveUp }: FollowerOptions<J>): JobFollower {
  let stopped = false;
  let timer: ReturnType<typeof setTimeout> | undefined;
  let wake: (() => void) | undefined;
  const sleep = (ms: number) =>
    new Promise<void>((resolve) => {
      wake = resolve;
      timer = setTimeout(resolve, ms);
    });

  const run = async () => {
    let failures = 0;
    while (!stopped) {
      let job: J;
      try {
        job = await fetchJob();
      } catch (error) {
        if (stopped || sessionEnded(error)) return;
        failures += 1;
        if (failures >= MAX_FAILURES) {
          onGiveUp(error);
          return;
        }
        await sleep(failureDelay(failures));
        continue;
      }
      // An answer for a panel that closed meanwhile is dropped.
      if (stopped) return;
      failures = 0;
      if (onJob(job)) return;
      await sleep(POLL_MS);
    }
  };

  const done = run();
  return {
    stop() {
      stopped = true;
      clearTimeout(timer);
      wake?.();
    },
    done,
  };
}
