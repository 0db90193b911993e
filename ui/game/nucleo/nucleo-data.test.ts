import { challengeClaims, loadNucleoData, type NucleoClient } from './nucleo-data';

const NOW = new Date(2026, 11, 14, 9, 0);

/** A client whose calls answer from a table: a value resolves, an Error rejects; every call is logged. */
function fakeClient(answers: Partial<Record<keyof NucleoClient, unknown[]>>) {
  const calls: string[] = [];
  const method = (name: keyof NucleoClient) => (...args: unknown[]) => {
    calls.push(args.length ? `${name}(${args.join(', ')})` : name);
    const queue = answers[name] ?? [];
    const next = queue.length > 1 ? queue.shift() : queue[0];
    return next instanceof Error ? Promise.reject(next) : Promise.resolve(next ?? null);
  };
  const names: (keyof NucleoClient)[] = [
    'getGameProfile', 'getDailySurvival', 'getDesafio', 'reivindicarDesafio',
    'getBoard', 'getStudyReviewStats', 'listStudyTracks', 'getGameQuests',
  ];
  const client = Object.fromEntries(names.map((name) => [name, method(name)])) as unknown as NucleoClient;
  return { client, calls };
}

const metUnclaimed = { concluido: true, recompensa_reivindicada: false, desafio: { titulo: 'D', alvo: 3, progresso: 3 } };

describe('loadNucleoData', () => {
  it('reads the day at once and the study part once the module answer comes', async () => {
    const fake = fakeClient({ getStudyReviewStats: [{ due_today: 4 }], listStudyTracks: [[{ id: 't1', title: 'T' }]] });
    let answer: (on: boolean) => void = () => undefined;
    const loading = loadNucleoData(fake.client, new Promise<boolean>((resolve) => (answer = resolve)), NOW);
    await new Promise((settle) => setTimeout(settle, 0));
    expect(fake.calls).toEqual(['getGameProfile', 'getDailySurvival(2026-12-14)', 'getDesafio', 'getBoard', 'getGameQuests(ACTIVE)']);
    answer(true);
    const data = await loading;
    expect(fake.calls.slice(5)).toEqual(['getStudyReviewStats', 'listStudyTracks']);
    expect([data.reviewStats, data.tracks]).toEqual([{ due_today: 4 }, [{ id: 't1', title: 'T' }]]);
  });

  it('claims a met challenge once and shows the profile read after the claim', async () => {
    const claimed = { ...metUnclaimed, recompensa_reivindicada: true };
    const fake = fakeClient({
      getGameProfile: [{ exp: 10 }, { exp: 60 }],
      getDesafio: [metUnclaimed],
      reivindicarDesafio: [claimed],
    });
    const data = await loadNucleoData(fake.client, false, NOW);
    expect(fake.calls.filter((call) => call === 'reivindicarDesafio')).toHaveLength(1);
    expect(data.challenge).toEqual(claimed);
    expect(data.profile).toEqual({ exp: 60 });
  });

  it('keeps the unclaimed challenge when the claim fails, so the next load claims again', async () => {
    const fake = fakeClient({ getDesafio: [metUnclaimed], reivindicarDesafio: [new Error('busy')], getGameProfile: [{ exp: 10 }] });
    expect((await loadNucleoData(fake.client, false, NOW)).challenge).toEqual(metUnclaimed);
    await loadNucleoData(fake.client, false, NOW);
    expect(fake.calls.filter((call) => call === 'reivindicarDesafio')).toHaveLength(2);
  });

  it('claims once for overlapping loads that each read the challenge unclaimed', async () => {
    const claimed = { ...metUnclaimed, recompensa_reivindicada: true };
    let answerLate!: (value: unknown) => void;
    const late = new Promise((resolve) => (answerLate = resolve));
    const fake = fakeClient({
      getGameProfile: [{ exp: 10 }],
      getDesafio: [metUnclaimed, metUnclaimed, late],
      reivindicarDesafio: [claimed],
    });
    const claims = challengeClaims(fake.client.reivindicarDesafio);
    // Two loads side by side, and a third whose read of the challenge arrives after the claim.
    const together = Promise.all([loadNucleoData(fake.client, false, NOW, claims), loadNucleoData(fake.client, false, NOW, claims)]);
    const third = loadNucleoData(fake.client, false, NOW, claims);
    await together;
    answerLate(metUnclaimed);
    const results = [...(await together), await third];
    expect(fake.calls.filter((call) => call === 'reivindicarDesafio')).toHaveLength(1);
    expect(results.map((data) => data.challenge)).toEqual([claimed, claimed, claimed]);
  });

  it('keeps the earlier profile when the re-read after a claim fails', async () => {
    const fake = fakeClient({
      getGameProfile: [{ exp: 10 }, new Error('x')],
      getDesafio: [metUnclaimed],
      reivindicarDesafio: [{ ...metUnclaimed, recompensa_reivindicada: true }],
    });
    expect((await loadNucleoData(fake.client, false, NOW)).profile).toEqual({ exp: 10 });
  });

  it('sends no study request with the study module off and asks for today and active quests', async () => {
    const fake = fakeClient({});
    await loadNucleoData(fake.client, false, NOW);
    expect(fake.calls).toEqual(['getGameProfile', 'getDailySurvival(2026-12-14)', 'getDesafio', 'getBoard', 'getGameQuests(ACTIVE)']);
    const on = fakeClient({});
    await loadNucleoData(on.client, true, NOW);
    expect(on.calls).toContain('getStudyReviewStats');
    expect(on.calls).toContain('listStudyTracks');
  });

  it('leaves out each failed part on its own and flags a failed board', async () => {
    const fake = fakeClient({
      getGameProfile: [new Error('x')],
      getDailySurvival: [{ target_met: true, cards_completed: 2 }],
      getDesafio: [new Error('x')],
      getBoard: [new Error('x')],
      getStudyReviewStats: [{ due_today: 4 }],
      listStudyTracks: [{ not: 'a list' }],
      getGameQuests: [new Error('x')],
    });
    expect(await loadNucleoData(fake.client, true, NOW)).toEqual({
      profile: null,
      daily: { target_met: true, cards_completed: 2 },
      challenge: null,
      quests: [],
      board: null,
      boardFailed: true,
      reviewStats: { due_today: 4 },
      tracks: [],
    });
  });
});
