import { randomUUID } from 'node:crypto';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { eventually } from '../../test-support/study-steps';

let service: TestService;
let user: Account;
let trackId: string;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 10, agentPaceMs: 0 });
});
beforeEach(async () => {
  user = await service.signUp('Bia Nunes');
  trackId = (await call('POST', `/study/tracks/${user.user_id}`, { title: 'Logaritmos', topic: 'mudança de base' })).body.id;
});
afterAll(() => service.close());

const call = (method: string, path: string, body?: unknown) => service.api(method, path, { token: user.token, body });
const memories = async () =>
  ((await call('GET', `/memories/${user.user_id}`)).body.results as { memory: string; metadata: { memory_type: string } }[]).map((m) => [m.metadata.memory_type, m.memory]);
const profileMap = async () => (await call('GET', '/profile/map')).body;

async function answerLesson() {
  const { lesson } = (await call('POST', `/study/tracks/by-id/${trackId}/next-lesson`)).body;
  const answered = await call('POST', `/study/lessons/${lesson.id}/answer`, { answers: lesson.questions.map(() => 0), study_seconds: 300 });
  expect(answered.status).toBe(200);
  return { title: lesson.title as string, ...(answered.body.score as { correct: number; total: number }) };
}

async function say(content: string) {
  const response = await fetch(`${service.base}/chat/agui`, {
    method: 'POST',
    headers: { Authorization: `Bearer ${user.token}`, 'Content-Type': 'application/json' },
    body: JSON.stringify({ threadId: 't', runId: randomUUID(), messages: [{ id: 'm', role: 'user', content }] }),
  });
  await response.text();
}

describe('memories from activity', () => {
  it('remembers an answered lesson in the same words every time, and consolidates the view once an hour', async () => {
    const lesson = await answerLesson();
    const text = `Respondeu a lição “${lesson.title}” da trilha Logaritmos: ${lesson.correct} de ${lesson.total} acertos.`;
    expect(await memories()).toEqual([['daily_review', text]]);
    const map = await eventually(profileMap, (answer) => answer.summary.generated_at !== null && answer.pending_job === null);
    expect(map.evidence.map((record: { text: string }) => record.text)).toContain(text);
    expect(map.history).toHaveLength(1);

    await answerLesson();
    await new Promise((resolve) => setTimeout(resolve, 60));
    expect((await profileMap()).history).toHaveLength(1);
  });

  it('waits for the person when "Atualizar com meus estudos" is off', async () => {
    await call('POST', '/profile/settings', { automatic: false });
    await answerLesson();
    await new Promise((resolve) => setTimeout(resolve, 60));
    expect(await profileMap()).toMatchObject({ history: [], pending_job: null, summary_status: 'outdated' });
  });

  it('remembers what a tutor session was about', async () => {
    const asked = await call('POST', '/teaching/ask', { track_id: trackId, idempotency_key: randomUUID(), excerpt: 'log_b(x) = log_a(x) / log_a(b)', question: 'Por que dividir pelos logaritmos da base?' });
    await eventually(async () => (await call('GET', `/teaching/jobs/${asked.body.id}`)).body, (job) => job.status === 'READY', 20_000);
    expect(await memories()).toEqual([['study_doubt', 'Pediu ao professor uma explicação sobre “Por que dividir pelos logaritmos da base?” na trilha Logaritmos.']]);
  });

  it('keeps what the person says to the assistant through the policy, once', async () => {
    await say('Prefiro estudar de manhã cedo, antes do trabalho.');
    await say('Prefiro estudar de manhã cedo, antes do trabalho.');
    await say('ok');
    await say('minha senha: cavalo-azul-42');
    expect(await memories()).toEqual([['conversation', 'Prefiro estudar de manhã cedo, antes do trabalho.']]);
    const audit = (await call('GET', `/memories/audit/${user.user_id}?days=7&limit=300`)).body;
    expect(audit.totals).toMatchObject({ WRITTEN: 1, BLOCKED_TRIVIAL: 1, BLOCKED_SENSITIVE: 1 });
  });
});
