import { planLede, planToday, type Board, type PlanInput } from './plan-today';

const NOW = new Date(2026, 11, 14, 10, 0).getTime();
const hours = (h: number) => new Date(NOW + h * 3_600_000).toISOString();

function input(extra: Partial<PlanInput>): PlanInput {
  return { quests: [], board: null, dueToday: 0, tracks: [], now: NOW, ...extra };
}
const summary = (plan: ReturnType<typeof planToday>) => plan.map((step) => `${step.kind}:${step.title}:${step.reason}`);

describe('planToday', () => {
  it('orders urgent, late, review, lessons, due today and doing, keeping six steps', () => {
    const board: Board = {
      columns: [
        {
          name: 'To Do',
          cards: [
            { id: 'a', title: 'Late A', due: hours(-2) },
            { id: 'b', name: '(3) Late B [5 min]', due: hours(-50) },
            { id: 'c', title: 'Late C', due: hours(-1) },
            { id: 'd', title: 'Hoje D', due: hours(5) },
          ],
        },
        { name: 'Fazendo', cards: [{ id: 'e', title: 'Doing E' }] },
      ],
    };
    const plan = planToday(
      input({
        quests: [{ id: 'q0', title: 'Rotina', quest_type: 'DAILY' }, { id: 'q1', title: 'Entregar', quest_type: 'EMERGENCY' }],
        board,
        dueToday: 1,
        tracks: [
          { id: 't1', status: 'ACTIVE', title: 'Cálculo', level: 2, lessons_generated: 3, lessons_answered: 2 },
          { id: 't2', status: 'PAUSED', title: 'Pausada', lessons_generated: 3, lessons_answered: 0 },
        ],
      }),
    );
    expect(summary(plan)).toEqual([
      'urgent:Entregar:Meta urgente',
      'late:Late B:Prazo vencido',
      'late:Late A:Prazo vencido',
      'review:Revisar 1 cartão:Voltam agora, antes de cair da memória',
      'lesson:Lição de Cálculo:Esperando no nível 2',
      'today:Hoje D:Prazo hoje',
    ]);
    expect(plan.map((step) => step.go)).toEqual(['routines/ativas', 'board', 'board', 'study/revisao', 'study/t1/licao', 'board']);
  });

  it.each([
    ['Done', []],
    ['Doing', ['late:Card:Prazo vencido']],
  ])('a card due yesterday in the column %s', (column, expected) => {
    const board = { columns: [{ name: column, cards: [{ id: 'x', title: 'Card', due: hours(-24) }] }] };
    expect(summary(planToday(input({ board })))).toEqual(expected);
  });

  it('skips completed deadlines, counts reviews in plural and lists doing cards after due ones', () => {
    const board = {
      columns: [
        {
          name: 'doing',
          cards: [
            { id: 'k', title: 'Feito', due: hours(-3), due_complete: true },
            { id: 'm', title: 'Amanhã', due: hours(30) },
          ],
        },
      ],
    };
    expect(summary(planToday(input({ board, dueToday: 4 })))).toEqual([
      'review:Revisar 4 cartões:Voltam agora, antes de cair da memória',
      'doing:Amanhã:Em andamento',
    ]);
  });
});

describe('planLede', () => {
  const step = (kind: 'urgent' | 'late' | 'review' | 'doing') => ({ id: kind, kind, title: '', reason: '', go: '', arm: '' });
  it.each([
    [[], 'Nada vencendo, nada esperando. Escolha um corredor ou peça algo ao assistente.'],
    [[step('urgent')], 'Um passo no seu dia. Há uma meta urgente: ela vem antes.'],
    [[step('late'), step('doing')], '2 passos no seu dia. Começo pelo que venceu.'],
    [[step('review')], 'Um passo no seu dia. A revisão vem primeiro: prepara o resto.'],
    [[step('doing')], 'Um passo no seu dia. Começo pelo mais urgente.'],
  ])('%#', (steps, lede) => {
    expect(planLede(steps)).toBe(lede);
  });
});
