import { fakeFlowPorts } from './hunt-flow-fakes';
import type { HuntRecord } from './hunt-record';
import { sealHunt } from './seal-hunt';

const START = 1_700_000_000_000;
const hunt: HuntRecord = { cardId: 'c1', cardName: 'Card', plannedMinutes: 20, startedAt: START, sessionId: 'g1', url: '' };
const after = (minutes: number, seconds = 0) => START + minutes * 60_000 + seconds * 1000;

describe('sealHunt', () => {
  it.each([
    [35, 0, 35, 'Sessão de foco encerrada. +35min registrados na tarefa.'],
    [0, 30, 0, 'Sessão de foco encerrada.'],
  ])('after %imin %is logs %i minutes and clears the record', async (minutes, seconds, logged, notice) => {
    const fake = fakeFlowPorts(after(minutes, seconds), [false]);
    expect(await sealHunt(hunt, fake.ports)).toBe('sealed');
    expect(fake.log).toContain(`completeHunt(c1, ${logged}, false, g1)`);
    expect(fake.cleared).toEqual(['g1']);
    expect(fake.notices).toEqual([notice]);
  });

  it('asks before logging a forgotten hunt: cancelling keeps it running, confirming logs 4h', async () => {
    const cancelled = fakeFlowPorts(after(310), [false]);
    expect(await sealHunt(hunt, cancelled.ports)).toBe('cancelled');
    expect(cancelled.log).toEqual([
      'confirm: Sessão de foco esteve aberta por 5h 10min: provavelmente esquecida. Vou registrar 4h (máximo razoável). Continuar? [Registrar 4h] -> false',
    ]);
    expect(cancelled.saved).toEqual([]);

    const confirmed = fakeFlowPorts(after(310), [true, false]);
    await sealHunt(hunt, confirmed.ports);
    expect(confirmed.log).toContain('completeHunt(c1, 240, false, g1)');
  });

  it('keeps the hunt with its pending attempt after a failure, and a later retry logs the same minutes', async () => {
    const first = fakeFlowPorts(after(35));
    first.answer('completeHunt', Object.assign(new Error('offline'), { status: 503 }));
    expect(await sealHunt(hunt, first.ports)).toBe('failed');
    expect(first.log.at(-1)).toBe('alert: Falha ao registrar o tempo da sessão: offline');
    const pending = first.saved.at(-1)!;
    expect(pending.sealAttempt).toEqual({ sessionId: 'g1', minutesToLog: 35 });

    const retry = fakeFlowPorts(after(95), [false]);
    await sealHunt(pending, retry.ports);
    expect(retry.log[0]).toBe('completeHunt(c1, 35, false, g1)');
    expect(retry.notices).toEqual(['Sessão de foco encerrada. +35min registrados na tarefa.']);
  });

  it('ignores an attempt stored for another session id', async () => {
    const stale = { ...hunt, sealAttempt: { sessionId: 'old', minutesToLog: 3 } };
    const fake = fakeFlowPorts(after(12), [false]);
    await sealHunt(stale, fake.ports);
    expect(fake.log[0]).toBe('completeHunt(c1, 12, false, g1)');
  });

  it('offers one project retry and reports how it went, then moves the card when asked', async () => {
    const fake = fakeFlowPorts(after(25), [true, true]);
    fake.answer(
      'completeHunt',
      { project_progress_error: 'timeout', project: { name: 'Tese' }, goals_achieved: [{ id: 1, title: 'Cap 1' }] },
      { project_progress: { project: { name: 'Tese' }, leveled_up: true, level: 3, goals_achieved: [{ id: 1, title: 'Cap 1' }] } },
    );
    await sealHunt(hunt, fake.ports);
    expect(fake.log).toEqual([
      'completeHunt(c1, 25, false, g1)',
      'confirm: Selado: +25min gravados no board, mas o projeto não sincronizou: timeout [Tentar sincronizar projeto] -> true',
      'completeHunt(c1, 25, false, g1)',
      'confirm: Selado: +25min registrados na tarefa. Concluir a tarefa também (mover para Done)? [Concluir tarefa] -> true',
      'moveBoardCard(c1, Done)',
    ]);
    expect(fake.notices).toEqual([
      'Sessão de foco encerrada. +25min registrados na tarefa. Projeto sincronizado. Meta "Cap 1" alcançada em Tese. Tese alcançou nível 3.',
    ]);
  });

  it.each([
    ['declined', [false, false], [], 'timeout'],
    ['failing', [true, false], [new Error('down')], 'down'],
  ])('alerts when the project retry is %s and says so in the notice', async (_, answers, retryReplies, error) => {
    const fake = fakeFlowPorts(after(25), answers);
    fake.answer('completeHunt', { project_progress_error: 'timeout' }, ...retryReplies);
    await sealHunt(hunt, fake.ports);
    expect(fake.log).toContain(`alert: O tempo foi gravado no board, mas o projeto não sincronizou: ${error}`);
    expect(fake.notices).toEqual([`Sessão de foco encerrada. +25min registrados na tarefa. Projeto não sincronizado: ${error}`]);
  });

  it('a failed move to Done alerts, shows no notice and leaves the record cleared', async () => {
    const fake = fakeFlowPorts(after(25), [true]);
    fake.answer('moveBoardCard', new Error('gone'));
    expect(await sealHunt(hunt, fake.ports)).toBe('failed');
    expect(fake.log.at(-1)).toBe('alert: Falha ao registrar o tempo da sessão: gone');
    expect(fake.notices).toEqual([]);
    expect(fake.cleared).toEqual(['g1']);
  });
});
