import { overallProgress, questLine, sortWishes, wishBadge } from './wish-texts';

describe('wish texts', () => {
  it.each([
    [[{ progress_current: 10, progress_total: 30 }, { progress_current: 30, progress_total: 30 }], '67% · janela 30d'],
    [[{ progress_current: 5, progress_total: 10 }, { progress_current: 3, progress_total: 0 }], '25% · janela 10d'],
    [[{ progress_total: 60 }, { progress_current: 1, progress_total: 3 }], '17% · janela 60d'],
  ])('overall progress of %j reads %s', (quests, text) => {
    expect(overallProgress(quests.map((quest, index) => ({ id: String(index), ...quest })))?.text).toBe(text);
  });

  it('has no overall progress without linked quests', () => {
    expect(overallProgress([])).toBeNull();
  });

  it('puts active wishes first, then paused ones, then the rest, keeping the order within each', () => {
    const wishes = ['COMPLETED:a', 'PAUSED:b', 'ACTIVE:c', 'ABANDONED:d', 'PAUSED:e', 'ACTIVE:f'].map((entry) => {
      const [status, id] = entry.split(':');
      return { id, status };
    });
    expect(sortWishes(wishes).map((wish) => wish.id)).toEqual(['c', 'f', 'b', 'e', 'a', 'd']);
  });

  it.each([
    [{ recurrence: 'CUSTOM', custom_days: ['seg', 'qua'], reward_exp_per_day: 20 }, 'Custom (seg, qua) · +20 pontos/dia'],
    [{ recurrence: 'DAILY', custom_days: [], reward_exp_per_day: null }, 'Todo dia'],
    [{ recurrence: 'MONTHLY', reward_exp_per_day: 0 }, 'MONTHLY · +0 pontos/dia'],
  ])('a linked quest %j reads %s', (quest, line) => {
    expect(questLine({ id: 'q', ...quest })).toBe(line);
  });

  it('badges an unknown status as active', () => {
    expect([wishBadge('PAUSED'), wishBadge('LOST')]).toEqual([{ label: 'PAUSADO', tone: 'neutral' }, { label: 'ATIVO', tone: 'ok' }]);
  });
});
