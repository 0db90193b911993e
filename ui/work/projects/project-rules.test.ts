import { describe, expect, it } from 'vitest';
import { projectAssistantRequest } from './project-assistant';
import {
  focusBlocker,
  focusCard,
  goalProgress,
  goalReached,
  linkCandidates,
  minutesText,
  rewardPreview,
  splitLabels,
  statusLabel,
  taskColumn,
  taskLabels,
  taskMinutes,
  taskTitle,
  type ProjectTask,
} from './project-model';

describe('project texts', () => {
  it.each([
    ['active', 'Ativo'], [' in progress ', 'Em andamento'], ['in-progress', 'Em andamento'], ['To Do', 'A fazer'],
    ['Doing', 'Em andamento'], ['Done', 'Concluída'], ['COMPLETED', 'Concluído'], ['Backlog', 'Backlog'], ['', 'Estado não informado'],
  ])('status %j reads %j', (status, label) => {
    expect(statusLabel(status)).toBe(label);
  });

  it.each([
    [undefined, '—'], ['', '—'], ['abc', '—'], [-1, '—'], [0, '0min'], [44.6, '45min'], [60, '1h'], [135, '2h 15min'], ['90', '1h 30min'],
  ])('minutes %j read %j', (minutes, text) => {
    expect(minutesText(minutes)).toBe(text);
  });

  it.each([
    [60, 0, 10], [600, 0, 50], [12, 0, 5], [130, 70, 10], [1000, 0, 50],
  ])('a goal of %i over %i previews +%i', (target, total, points) => {
    expect(rewardPreview(target, total)).toBe(points);
  });

  it('splits typed labels, trimmed, without empties or repeats', () => {
    expect(splitLabels('a, b,,a ')).toEqual(['a', 'b']);
  });
});

describe('project tasks', () => {
  it.each<[string, ProjectTask, string, string, number | undefined, string[]]>([
    ['its own fields', { title: 'T', list: 'Doing', minutes: 5, labels: ['x', { name: 'y' }, { name: '' }] }, 'T', 'Doing', 5, ['x', 'y']],
    ['its card', { card: { title: 'C', status: 'DONE', minutes: 7, labels: [{ name: 'z' }] } }, 'C', 'DONE', 7, ['z']],
    ['the card title field', { card_title: 'CT', total_minutes: 3 }, 'CT', '', 3, []],
    ['nothing', {}, 'Tarefa sem título informado', '', undefined, []],
  ])('reads a task from %s', (_case, task, title, column, minutes, labels) => {
    expect([taskTitle(task), taskColumn(task), taskMinutes(task), taskLabels(task)]).toEqual([title, column, minutes, labels]);
  });

  it.each<[string, ProjectTask, string | null]>([
    ['no card id', { title: 'x' }, 'Card não identificado'],
    ['an archived card', { card_id: 'c', available: false }, 'Card indisponível ou arquivado no board'],
    ['a done task', { card_id: 'c', list: 'Done' }, 'Tarefa concluída'],
    ['an open task', { card: { id: 7 }, list: 'To Do' }, null],
  ])('a task with %s: focus blocked by %j', (_case, task, blocker) => {
    expect(focusBlocker(task)).toBe(blocker);
  });

  it('offers only board cards that are not tasks yet, each with its column', () => {
    const columns = [{ name: 'To Do', cards: [{ id: 1, title: 'a' }, { id: 'b', title: 'b', list: 'Outra' }] }, { name: 'Done', cards: [{ id: 'c', title: 'c' }] }];
    expect(linkCandidates(columns, [{ card_id: '1' }, { card: { id: 'c' } }])).toEqual([{ id: 'b', title: 'b', list: 'Outra' }]);
  });

  it('hands the hunt a card merged from the task, the board and the task itself', () => {
    const card = focusCard({ card_id: 'k', title: 'Tarefa', list: 'Doing', minutes: 9, card: { id: 'k', name: '(3) Antigo' } }, [
      { id: 'k', desc: 'https://exemplo.org', title: 'Do board' },
    ]);
    expect(card).toMatchObject({ id: 'k', title: 'Tarefa', name: 'Tarefa', list: 'Doing', minutes: 9, desc: 'https://exemplo.org' });
  });
});

describe('project goals', () => {
  it.each([
    [{ status: 'achieved' }, true],
    [{ status: 'ACTIVE', achieved_at: '2026-01-01T00:00:00Z' }, true],
    [{ status: 'ACTIVE' }, false],
  ])('%o is reached: %s', (goal, reached) => {
    expect(goalReached(goal)).toBe(reached);
  });

  it.each([
    [{ target_minutes: 200 }, 50, 25],
    [{ target_minutes: 100 }, 300, 100],
    [{ target_minutes: 0 }, 10, null],
    [{ target_minutes: 100 }, null, null],
    [{ target_minutes: 100, achieved_at: 'x' }, null, 100],
  ])('%o at total %j shows %j', (goal, total, value) => {
    expect(goalProgress(goal, total)).toBe(value);
  });

  it('tells the assistant a goal with a time of achievement is reached, whatever its status says', () => {
    const request = projectAssistantRequest({
      id: 'p',
      name: 'Site',
      status: 'ACTIVE',
      level: 2,
      level_label: 'Broto',
      total_minutes: 75,
      tasks: [{ title: 'Portfólio', list: 'To Do', minutes: 45 }],
      goals: [
        { title: 'Primeira hora', target_minutes: 60, status: 'ACTIVE', achieved_at: '2026-01-01T00:00:00Z' },
        { title: 'No ar', target_minutes: 300, status: 'ACTIVE' },
      ],
    });
    expect(request).toEqual({
      title: 'Projeto: Site',
      message: [
        'Quero revisar o projeto "Site" e decidir os próximos passos.',
        'Situação: Ativo; nível 2 (Broto); 1h 15min de foco.',
        'Tarefas:\n- Portfólio (A fazer, 45min)',
        'Metas:\n- Primeira hora: alvo 1h, alcançada\n- No ar: alvo 5h, em andamento',
        'Analise o contexto e faça uma recomendação concisa. Não crie nem altere tarefas sem minha confirmação.',
      ].join('\n\n'),
    });
  });
});
