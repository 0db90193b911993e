import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { hashPassword } from './password-hash';
import { createGameProfile } from '../domain/game-profile';
import { sql } from '../store/statements';

export type Account = {
  id: string;
  email: string;
  name: string;
  password_hash: string;
  is_admin: number;
  module_study: number;
  module_projects: number;
};

export function findAccountByEmail(db: Db, email: string): Account | undefined {
  return sql(db, 'SELECT * FROM users WHERE email = ?').get(email.toLowerCase()) as Account | undefined;
}

export function findAccount(db: Db, id: string): Account | undefined {
  return sql(db, 'SELECT * FROM users WHERE id = ?').get(id) as Account | undefined;
}

/** Creates the account with its game profile; undefined when the e-mail is taken. */
export async function createAccount(db: Db, input: { email: string; password: string; name: string }): Promise<Account | undefined> {
  const passwordHash = await hashPassword(input.password);
  const id = randomUUID();
  const create = db.transaction(() => {
    if (findAccountByEmail(db, input.email)) return false;
    sql(db, 'INSERT INTO users (id, email, name, password_hash, created_at) VALUES (?, ?, ?, ?, ?)').run(
      id,
      input.email.toLowerCase(),
      input.name,
      passwordHash,
      new Date().toISOString(),
    );
    createGameProfile(db, id);
    return true;
  });
  return create() ? findAccount(db, id) : undefined;
}
