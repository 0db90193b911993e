import { categoryColour, downloadFigures, downloadsByOrigin, sprintLabel, visitorDownloadsByDay, wipCapacity, type DownloadRow } from './analytics-rules';

describe('analytics rules', () => {
  it.each([
    [21, 84, 'Sobrecarregado', 'bad', 'Sobrecarregado: 84% da capacidade'],
    [13, 52, 'Atenção', 'warning', 'Atenção: 52% da capacidade'],
    [12, 48, 'Saudável', 'ok', 'Saudável: 48% da capacidade'],
    [20, 80, 'Atenção', 'warning', 'Atenção: 80% da capacidade'],
    [40, 100, 'Sobrecarregado', 'bad', 'Sobrecarregado: 100% da capacidade'],
    [0, 0, 'Saudável', 'ok', 'Saudável: 0% da capacidade'],
  ])('%i points in Doing read %i%%', (points, percent, state, tone, text) => {
    expect(wipCapacity(points)).toEqual({ percent, state, tone, text });
  });

  it.each([
    ['Sprint 12/2025', 'Sprint 12'],
    ['Q1/2026 – S3/2026', 'Q1 – S3'],
    ['Sprint 7', 'Sprint 7'],
  ])('draws the sprint %j as %j', (name, shown) => {
    expect(sprintLabel(name)).toBe(shown);
  });

  it('gives known categories their colour and others the next of the cycle by position', () => {
    expect(categoryColour('ideia', 5)).toBe('var(--gold)');
    expect([categoryColour('outra', 0), categoryColour('mais', 8)]).toEqual(['var(--color-accent)', 'var(--gold)']);
  });

  const row = (over: Partial<DownloadRow>): DownloadRow => ({ day: '2026-03-01', platform: 'linux-x86_64', version: '1.0', channel: 'site', started: 0, completed: 0, requests: 0, ...over });

  it('leaves automated rows out of the cards but counts them in the automated note', () => {
    const rows = [
      row({ started: 10, completed: 7, requests: 13 }),
      row({ channel: 'direct', day: '2026-03-02', started: 5, completed: 5, requests: 5 }),
      row({ channel: 'updater', started: 4, completed: 3, requests: 9 }),
      row({ started: 50, completed: 50, requests: 50, automated: true }),
    ];
    const figures = downloadFigures({ rows, page_views: [{ views: 30 }, { views: 99, automated: true }] });
    expect(figures).toEqual({
      pageViews: 30,
      visitorStarted: 15,
      visitorCompleted: 12,
      updatesStarted: 4,
      partial: 3,
      extraRequests: 3,
      updatesCompleted: 3,
      automatedStarted: 50,
    });
    expect(downloadsByOrigin([...rows, row({ started: 1 })]).map((group) => [group.channel, group.started])).toEqual([
      ['site', 11],
      ['direct', 5],
      ['updater', 4],
    ]);
    expect(visitorDownloadsByDay(rows)).toEqual([
      { day: '02/03/2026', started: 5, completed: 5 },
      { day: '01/03/2026', started: 10, completed: 7 },
    ]);
  });
});
