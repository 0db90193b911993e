import type { Db } from '../../store/database';

// Every area keeps its rows with a user_id column, or under a row that has one; staff tools walk
// the schema rather than a list.
export const allTables = (db: Db): string[] =>
  (db.prepare("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name").all() as { name: string }[])
    .map((row) => row.name);

export const columnsOf = (db: Db, table: string): string[] =>
  (db.prepare(`PRAGMA table_info("${table}")`).all() as { name: string }[]).map((column) => column.name);

export type ForeignKey = { id: number; table: string; from: string; to: string | null };

export const foreignKeysOf = (db: Db, table: string): ForeignKey[] => db.prepare(`PRAGMA foreign_key_list("${table}")`).all() as ForeignKey[];

/** A condition on `table` and how many times it takes the user's id. */
export type Ownership = { where: string; uses: number };

/**
 * The condition that picks the table's rows belonging to one user: a user_id column, a column
 * pointing at the user, or a key to a row that belongs to them. None when the table holds nobody's
 * rows (staff configuration, global figures).
 */
export function ownershipOf(db: Db, table: string, visiting: Set<string> = new Set()): Ownership | null {
  if (columnsOf(db, table).includes('user_id')) return { where: '"user_id" = ?', uses: 1 };
  const keys = foreignKeysOf(db, table);
  const paths: Ownership[] = [];
  for (const key of keys) {
    // Keys of several columns name no single owner.
    if (keys.filter((other) => other.id === key.id).length > 1) continue;
    if (key.table === 'users') {
      paths.push({ where: `"${key.from}" = ?`, uses: 1 });
      continue;
    }
    if (visiting.has(key.table)) continue;
    const parent = ownershipOf(db, key.table, new Set([...visiting, table]));
    if (parent) {
      paths.push({ where: `"${key.from}" IN (SELECT "${key.to ?? 'rowid'}" FROM "${key.table}" WHERE ${parent.where})`, uses: parent.uses });
    }
  }
  if (paths.length === 0) return null;
  return { where: paths.map((path) => `(${path.where})`).join(' OR '), uses: paths.reduce((sum, path) => sum + path.uses, 0) };
}
