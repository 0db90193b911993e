// The demo account with its content written `times` over (every board, project, track, note,
// memory, quest and paper again), in a data folder the local service then starts on: the shelves
// carry ten times what a person sees in the demo.
import { openDatabase } from '../../service/src/store/database';
import { findAccountByEmail } from '../../service/src/auth/accounts';
import { seedDemo, type DemoAccount } from '../../service/src/seed/demo-seed';
import { seedBoard } from '../../service/src/seed/board-seed';
import { seedProjects } from '../../service/src/seed/project-seed';
import { seedStudy } from '../../service/src/seed/study-seed';
import { seedReview } from '../../service/src/seed/review-seed';
import { seedTutor } from '../../service/src/seed/tutor-seed';
import { seedNotes } from '../../service/src/seed/notes-seed';
import { seedMemories } from '../../service/src/seed/memories-seed';
import { seedActivity } from '../../service/src/seed/activity-seed';
import { seedGame } from '../../service/src/seed/game-seed';
import { seedPapers } from '../../service/src/seed/papers-seed';

export async function seedScaledDemo(dataDir: string, account: DemoAccount, times: number): Promise<void> {
  const { db } = openDatabase(dataDir);
  try {
    await seedDemo(db, account);
    const userId = findAccountByEmail(db, account.email)!.id;
    for (let copy = 1; copy < times; copy += 1) {
      const now = new Date();
      db.transaction(() => {
        seedProjects(db, userId, seedBoard(db, userId, now), now);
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
  } finally {
    db.close();
  }
}
