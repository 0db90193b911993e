// The demo account with its content written `times` over (every board, project, track, note,
// memory, quest and paper again), in a data folder the local service then starts on.
import { openDatabase } from '../../service/src/store/database';
import { findAccountByEmail } from '../../service/src/auth/accounts';
import { seedDemo, seedDemoContent, type DemoAccount } from '../../service/src/seed/demo-seed';

export async function seedScaledDemo(dataDir: string, account: DemoAccount, times: number): Promise<void> {
  const { db } = openDatabase(dataDir);
  try {
    await seedDemo(db, account);
    const userId = findAccountByEmail(db, account.email)!.id;
    for (let copy = 1; copy < times; copy += 1) await seedDemoContent(db, userId, new Date());
  } finally {
    db.close();
  }
}
