import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { createAccount, findAccountByEmail } from '../auth/accounts';
import { seedBoard } from './board-seed';
import { seedProjects } from './project-seed';
import { sql } from '../store/statements';
import { seedStudy } from './study-seed';
import { seedReview } from './review-seed';
import { seedTutor } from './tutor-seed';
import { seedGame } from './game-seed';
import { seedNotes } from './notes-seed';
import { seedMemories } from './memories-seed';
import { seedActivity } from './activity-seed';
import { seedPapers } from './papers-seed';
import { seedAdmin } from './admin-seed';

export type DemoAccount = { email: string; password: string; name: string };

/** Creates the demo account with a labelled board, two projects, quests, a study track and due reviews; does nothing once it exists. */
export async function seedDemo(db: Db, demo: DemoAccount): Promise<boolean> {
  if (findAccountByEmail(db, demo.email)) return false;
  const account = await createAccount(db, demo);
  if (!account) return false;
  const now = new Date();
  await seedDemoContent(db, account.id, now);
  // The demo account is an administrator, so it also sees the apps' download figures.
  sql(db, 'UPDATE users SET is_admin = 1 WHERE id = ?').run(account.id);
  await seedAdmin(db, account.id, now);
  return true;
}

/** What a person sees of the demo in one account: board, projects, quests, study, notes, memories, activity and papers. */
export async function seedDemoContent(db: Db, userId: string, now: Date): Promise<void> {
  const inHours = (hours: number) => new Date(now.getTime() + hours * 3_600_000).toISOString();
  db.transaction(() => {
    seedProjects(db, userId, seedBoard(db, userId, now), now);
    const quest = sql(
      db,
      `INSERT INTO quests (id, user_id, title, description, objective, quest_type, status, deadline,
         progress_current, progress_total, reward_exp, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    quest.run(randomUUID(), userId, 'Entregar o projeto final', 'O prazo da entrega é amanhã.', 'Enviar a versão final', 'EMERGENCY', 'ACTIVE', inHours(30), 1, 3, 120, now.toISOString());
    quest.run(randomUUID(), userId, 'Estudar 5 dias seguidos', 'Uma lição por dia.', 'Responder uma lição por dia', 'WEEKLY', 'ACTIVE', null, 2, 5, 80, now.toISOString());
    seedStudy(db, userId);
    seedReview(db, userId);
    seedTutor(db, userId, now);
    seedNotes(db, userId, now);
    seedMemories(db, userId, now);
    seedActivity(db, userId, 30, { openCards: false, now });
  })();
  seedGame(db, userId, now);
  await seedPapers(db, userId);
}
