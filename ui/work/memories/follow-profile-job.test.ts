import { ApiError } from '../../foundation/api/api-error';
import { followProfileJob, JOB_POLL_MS, JOB_RETRY_MS, type JobFollowPorts } from './follow-profile-job';

function ports(answers: (() => Promise<unknown>)[]) {
  const storage = new Map<string, string>();
  const log: string[] = [];
  let asked = 0;
  const value: JobFollowPorts = {
    getJob: () => {
      const next = answers[Math.min(asked, answers.length - 1)];
      asked += 1;
      return next() as ReturnType<JobFollowPorts['getJob']>;
    },
    storage: { setItem: (k, v) => void storage.set(k, v), removeItem: (k) => void storage.delete(k) },
    key: 'qz:profile-job:u1',
    wait: async (ms) => void log.push(`wait ${ms}`),
    stopped: () => asked >= 6,
    onMessage: (message) => void log.push(`message ${message}`),
    onReady: () => void log.push('ready'),
    onEnd: () => void log.push('end'),
  };
  return { value, storage, log };
}

const ok = (status: string, error?: { message: string }) => () => Promise.resolve({ status, error });
const fails = (status: number) => () => Promise.reject(new ApiError(`falhou ${status}`, status));

describe('following a consolidation job', () => {
  it.each([
    ['ready after running', [ok('RUNNING'), ok('READY')], [`wait ${JOB_POLL_MS}`, 'end', 'ready'], false],
    ['its own error message', [ok('ERROR', { message: 'Sem registros.' })], ['end', 'message Sem registros.'], false],
    ['cancelled, with the default text', [ok('CANCELLED')], ['end', 'message A consolidação foi interrompida.'], false],
    ['a stored job that answers 404', [fails(404)], ['message falhou 404', 'end'], false],
    ['a network failure: asks again every 5 s, key kept', [fails(0)], Array(5).fill(['message falhou 0', `wait ${JOB_RETRY_MS}`]).flat(), true],
  ])('%s', async (_name, answers, expected, keyKept) => {
    const { value, storage, log } = ports(answers);
    await followProfileJob('job-1', value);
    expect(log).toEqual(expected);
    expect(storage.has('qz:profile-job:u1')).toBe(keyKept);
  });
});
