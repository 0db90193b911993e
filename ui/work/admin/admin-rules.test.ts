import { auditSubjectText, hasNextPage, modulesAfterSwitch, moneyText, reasonReady, stepBarLabel, stepBars, tabsFor } from './admin-rules';

describe('tabs by capability', () => {
  it.each([
    [['audit:read'], ['Auditoria']],
    [['audit:read', 'customers:write', 'config:read', 'traces:read', 'customers:read'], ['Clientes', 'Tracings', 'Agentes', 'Auditoria']],
    [['support:read', 'traces:content'], []],
  ])('%o shows %o in order', (capabilities, labels) => {
    expect(tabsFor(capabilities).map((tab) => tab.label)).toEqual(labels);
  });
});

it.each([
  ['', false],
  ['ok', false],
  ['  ok  ', false],
  ['sim', true],
])('a reason of %j is ready: %s', (reason, ready) => {
  expect(reasonReady(reason)).toBe(ready);
});

it.each([
  [1, 30, 30, false],
  [1, 30, 31, true],
  [2, 5, 35, false],
  [1, 0, undefined, false],
  [3, 20, undefined, true],
])('page %i with %i results of %s has a next page: %s', (page, count, total, next) => {
  expect(hasNextPage(page, count, total)).toBe(next);
});

describe('module switches after an answer', () => {
  it.each([
    ['an answer without modules shows the requested state', {}, undefined, 'study', false, { study: false, projects: true }],
    ['the answer wins for the switched module', { study: true }, { study: true, projects: false }, 'study', false, { study: true, projects: false }],
    ['a missing module counts as on', { projects: false }, { projects: undefined }, 'study', true, { study: true, projects: false }],
  ] as const)('%s', (_case, before, answer, module, requested, expected) => {
    expect(modulesAfterSwitch(before, answer, module, requested)).toEqual(expected);
  });
});

describe('step timing bars', () => {
  const at = (ms: number) => new Date(Date.UTC(2026, 0, 1) + ms).toISOString();
  it('places steps along the span, a step with no end 1% wide, and nothing for unreadable times', () => {
    const bars = stepBars([
      { startTime: at(0), endTime: at(500) },
      { startTime: at(500), endTime: at(1000) },
      { startTime: at(250), endTime: null },
      { startTime: 'ontem', endTime: at(1) },
    ]);
    expect(bars).toEqual([{ left: 0, width: 50 }, { left: 50, width: 50 }, { left: 25, width: 1 }, null]);
  });

  it('keeps a bar at the very end inside the line and a zero span drawable', () => {
    expect(stepBars([{ startTime: at(0), endTime: at(100) }, { startTime: at(100), endTime: null }])[1]).toEqual({ left: 99, width: 1 });
    expect(stepBars([{ startTime: at(0), endTime: at(0) }])).toEqual([{ left: 0, width: 1 }]);
  });

  it('labels a bar with its latency, or says it is unknown', () => {
    expect(stepBarLabel('geração', 1.234)).toBe('Etapa geração, 1.23 segundos');
    expect(stepBarLabel('roteamento', null)).toBe('Etapa roteamento, duração não informada');
  });
});

it.each([
  [0.000123, /US\$\s?0,000123/],
  [12.5, /US\$\s?12,50/],
  [null, /^Não informado$/],
])('shows the amount %s in dollars', (amount, text) => {
  expect(moneyText(amount)).toMatch(text);
});

it.each([
  ['customer.suspend', 'u-7', ' · cliente u-7'],
  ['trace.content.view', 'u-7', ' · cliente u-7'],
  ['config.study-deep.version', 'study-deep', ' · configuração study-deep'],
  ['config.speech.activate', 'speech', ' · configuração speech'],
  ['customer.export', null, ''],
])('an audit entry %s of %s names %j', (action, subject, text) => {
  expect(auditSubjectText(action, subject)).toBe(text);
});
