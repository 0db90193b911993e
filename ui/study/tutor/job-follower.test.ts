import { failureDelay, followJob, MAX_FAILURES, POLL_MS } from './job-follower';

type Step = { status: string } | Error;

/** A follower over a scripted service; each fetch takes the next step (the last one repeats). */
function scripted(steps: Step[]) {
  const seen: string[] = [];
  const fetchTimes: number[] = [];
  let gaveUp: unknown = null;
  let index = 0;
  const follower = followJob({
    fetchJob: async () => {
      fetchTimes.push(Date.now());
      const step = steps[Math.min(index, steps.length - 1)];
      index += 1;
      if (step instanceof Error) throw step;
      return step;
    },
    onJob: (job) => {
      seen.push(job.status);
      return job.status === 'READY' || job.status === 'ERROR';
    },
    onGiveUp: (error) => {
      gaveUp = error;
    },
  });
  return { follower, seen, fetchTimes, gaveUp: () => gaveUp };
}

const failure = (status?: number) => Object.assign(new Error('Falha de rede'), { status });

describe('followJob', () => {
  beforeEach(() => vi.useFakeTimers({ now: 0 }));
  afterEach(() => vi.useRealTimers());

  it('polls every 1.5 s until the job is finished', async () => {
    const run = scripted([{ status: 'QUEUED' }, { status: 'RUNNING' }, { status: 'READY' }]);
    await vi.runAllTimersAsync();
    await run.follower.done;
    expect(run.seen).toEqual(['QUEUED', 'RUNNING', 'READY']);
    expect(run.fetchTimes).toEqual([0, POLL_MS, 2 * POLL_MS]);
  });

  it('backs off while polls fail and returns to the normal pace after a success', async () => {
    const run = scripted([{ status: 'RUNNING' }, failure(), failure(), { status: 'RUNNING' }, failure(), { status: 'READY' }]);
    await vi.runAllTimersAsync();
    await run.follower.done;
    const gaps = run.fetchTimes.slice(1).map((time, i) => time - run.fetchTimes[i]);
    expect(gaps).toEqual([POLL_MS, failureDelay(1), failureDelay(2), POLL_MS, failureDelay(1)]);
    expect(run.seen).toEqual(['RUNNING', 'RUNNING', 'READY']);
    expect(run.gaveUp()).toBeNull();
  });

  it(`gives up after ${MAX_FAILURES} failures in a row, with the last error`, async () => {
    const run = scripted([failure(503)]);
    await vi.runAllTimersAsync();
    await run.follower.done;
    expect(run.fetchTimes).toHaveLength(MAX_FAILURES);
    expect(run.gaveUp()).toMatchObject({ message: 'Falha de rede', status: 503 });
  });

  it.each([401, 499])('stops quietly when the session ends (%i)', async (status) => {
    const run = scripted([failure(status)]);
    await vi.runAllTimersAsync();
    await run.follower.done;
    expect(run.fetchTimes).toHaveLength(1);
    expect(run.gaveUp()).toBeNull();
  });

  it('stops at once when told, dropping an answer still on its way', async () => {
    let answer: (job: { status: string }) => void = () => undefined;
    const seen: string[] = [];
    const follower = followJob({
      fetchJob: () => new Promise<{ status: string }>((resolve) => (answer = resolve)),
      onJob: (job) => (seen.push(job.status), false),
      onGiveUp: () => undefined,
    });
    follower.stop();
    answer({ status: 'RUNNING' });
    await follower.done;
    expect(seen).toEqual([]);
  });

  it('grows the failure pause up to a ceiling', () => {
    expect([1, 2, 3, 4, 10].map(failureDelay)).toEqual([3000, 6000, 12_000, 15_000, 15_000]);
  });
});
