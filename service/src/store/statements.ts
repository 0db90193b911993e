import type { Statement } from 'better-sqlite3';
import type { Db } from './database';

const byDatabase = new WeakMap<Db, Map<string, Statement>>();

/** The prepared statement for this SQL text, compiled once per database: reads stay cheap under load. */
export function sql(db: Db, text: string): Statement {
  let statements = byDatabase.get(db);
  if (!statements) byDatabase.set(db, (statements = new Map()));
  let statement = statements.get(text);
  if (!statement) statements.set(text, (statement = db.prepare(text)));
  return statement;
}
