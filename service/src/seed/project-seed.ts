import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { sql } from '../store/statements';

type SeedProject = {
  name: string;
  description: string;
  tasks: string[];
  /** Focus logged on the project, in minutes, hours ago. */
  entries: { minutes: number; hoursAgo: number; task: string; adoption?: boolean }[];
  goals: { title: string; target: number; reward: number; achievedHoursAgo?: number }[];
};

const PROJECTS: SeedProject[] = [
  {
    name: 'Site pessoal',
    description: 'Portfólio novo com formulário de contato.\nPublicar até o fim do mês.',
    tasks: ['Corrigir o formulário de contato do site', 'Atualizar o portfólio no site'],
    entries: [
      { minutes: 45, hoursAgo: 70, task: 'Atualizar o portfólio no site' },
      { minutes: 30, hoursAgo: 26, task: 'Corrigir o formulário de contato do site' },
    ],
    goals: [
      { title: 'Primeira hora de foco', target: 60, reward: 10, achievedHoursAgo: 26 },
      { title: 'Site no ar', target: 300, reward: 40 },
    ],
  },
  {
    name: 'TCC',
    description: 'Trabalho de conclusão sobre revisão espaçada.',
    tasks: ['Montar o cronograma do TCC', 'Escrever a introdução do artigo', 'Ler o artigo sobre revisão espaçada'],
    entries: [
      { minutes: 30, hoursAgo: 48, task: 'Montar o cronograma do TCC', adoption: true },
      { minutes: 25, hoursAgo: 5, task: 'Escrever a introdução do artigo' },
    ],
    goals: [{ title: 'Dez horas de pesquisa', target: 600, reward: 50 }],
  },
];

/** Two projects with tasks taken from the seeded board, focus entries and goals, one already reached. */
export function seedProjects(db: Db, userId: string, cardIds: Map<string, string>, now: Date): void {
  const ago = (hours: number) => new Date(now.getTime() - hours * 3_600_000).toISOString();
  PROJECTS.forEach((project, order) => {
    const projectId = randomUUID();
    sql(db, 'INSERT INTO projects (id, user_id, name, description, status, created_at) VALUES (?, ?, ?, ?, ?, ?)').run(
      projectId,
      userId,
      project.name,
      project.description,
      'ACTIVE',
      ago(200 - order),
    );
    project.tasks.forEach((task, index) =>
      sql(db, 'INSERT INTO project_tasks (project_id, card_id, linked_at) VALUES (?, ?, ?)').run(projectId, cardIds.get(task), ago(100 - index)),
    );
    for (const entry of project.entries) {
      const cardId = cardIds.get(entry.task) ?? null;
      sql(
        db,
        'INSERT INTO project_entries (project_id, card_id, minutes, source, session_id, created_at) VALUES (?, ?, ?, ?, ?, ?)',
      ).run(projectId, cardId, entry.minutes, entry.adoption ? 'adoption' : 'hunt', entry.adoption ? `adoption:${cardId}` : randomUUID(), ago(entry.hoursAgo));
    }
    for (const goal of project.goals) {
      const achieved = goal.achievedHoursAgo === undefined ? null : ago(goal.achievedHoursAgo);
      sql(
        db,
        'INSERT INTO project_goals (id, project_id, title, target_minutes, status, achieved_at, reward_exp, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)',
      ).run(randomUUID(), projectId, goal.title, goal.target, achieved ? 'ACHIEVED' : 'ACTIVE', achieved, goal.reward, ago(150));
    }
  });
}
