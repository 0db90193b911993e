import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../service-context';
import type { Db } from '../store/database';
import { notFound } from '../http/http-error';
import { sql } from '../store/statements';

export const NOTES_SCHEMA = `
CREATE TABLE IF NOT EXISTS notes (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  title TEXT NOT NULL,
  content TEXT NOT NULL,
  tags TEXT NOT NULL DEFAULT '[]',
  category TEXT NOT NULL,
  pinned INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL,
  updated_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS notes_by_user ON notes(user_id, updated_at);
`;

export const NOTE_CATEGORIES = ['ideia', 'reflexao', 'lembrete', 'reuniao', 'referencia', 'diario', 'geral'] as const;
export type NoteCategory = (typeof NOTE_CATEGORIES)[number];

export type NoteInput = { title: string; content: string; tags: string[]; category: NoteCategory; pinned: boolean };
export type NoteFilter = { q?: string; tag?: string; category?: string; pinned?: boolean };

type NoteRow = Omit<NoteInput, 'tags' | 'pinned'> & { id: string; tags: string; pinned: number; created_at: string; updated_at: string };

const COLUMNS = 'id, title, content, tags, category, pinned, created_at, updated_at';

const toNote = (row: NoteRow) => ({ ...row, tags: JSON.parse(row.tags) as string[], pinned: row.pinned === 1 });

/** Tags are kept trimmed, without blanks or repeats, in the order given. */
export function cleanTags(tags: readonly string[]): string[] {
  return [...new Set(tags.map((tag) => tag.trim()).filter(Boolean))];
}

// The search text is matched literally: LIKE's own wildcards in it are escaped.
const likePattern = (text: string) => `%${text.toLowerCase().replace(/[\\%_]/g, (c) => `\\${c}`)}%`;

export function listNotes(db: Db, userId: string, filter: NoteFilter) {
  const where = ['user_id = ?'];
  const values: unknown[] = [userId];
  if (filter.q) {
    where.push(`(lower(title) LIKE ? ESCAPE '\\' OR lower(content) LIKE ? ESCAPE '\\' OR lower(tags) LIKE ? ESCAPE '\\')`);
    const pattern = likePattern(filter.q);
    values.push(pattern, pattern, pattern);
  }
  if (filter.tag) {
    where.push('EXISTS (SELECT 1 FROM json_each(notes.tags) WHERE value = ?)');
    values.push(filter.tag);
  }
  if (filter.category) {
    where.push('category = ?');
    values.push(filter.category);
  }
  if (filter.pinned !== undefined) {
    where.push('pinned = ?');
    values.push(filter.pinned ? 1 : 0);
  }
  const rows = sql(db, `SELECT ${COLUMNS} FROM notes WHERE ${where.join(' AND ')} ORDER BY updated_at DESC, id`).all(...values);
  return (rows as NoteRow[]).map(toNote);
}

export function readNote(db: Db, userId: string, id: string) {
  const row = sql(db, `SELECT ${COLUMNS} FROM notes WHERE id = ? AND user_id = ?`).get(id, userId) as NoteRow | undefined;
  if (!row) throw notFound('Nota');
  return toNote(row);
}

export function insertNote(db: Db, userId: string, input: NoteInput, at = new Date().toISOString()): string {
  const id = randomUUID();
  sql(
    db,
    `INSERT INTO notes (id, user_id, title, content, tags, category, pinned, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)`,
  ).run(id, userId, input.title, input.content, JSON.stringify(cleanTags(input.tags)), input.category, input.pinned ? 1 : 0, at, at);
  return id;
}

const publish = (ctx: ServiceContext, userId: string, event: string, id: string) =>
  ctx.hub.publish(userId, { event_type: 'NOTE', event, metadata: { note_id: id } });

export function createNote(ctx: ServiceContext, userId: string, input: NoteInput) {
  const id = insertNote(ctx.db, userId, input);
  publish(ctx, userId, 'CREATED', id);
  return readNote(ctx.db, userId, id);
}

export function updateNote(ctx: ServiceContext, userId: string, id: string, patch: Partial<NoteInput>) {
  const note = readNote(ctx.db, userId, id);
  const next = { ...note, ...patch, tags: cleanTags(patch.tags ?? note.tags) };
  sql(ctx.db, 'UPDATE notes SET title = ?, content = ?, tags = ?, category = ?, pinned = ?, updated_at = ? WHERE id = ?').run(
    next.title,
    next.content,
    JSON.stringify(next.tags),
    next.category,
    next.pinned ? 1 : 0,
    new Date().toISOString(),
    id,
  );
  publish(ctx, userId, 'UPDATED', id);
  return readNote(ctx.db, userId, id);
}

export function deleteNote(ctx: ServiceContext, userId: string, id: string): void {
  readNote(ctx.db, userId, id);
  sql(ctx.db, 'DELETE FROM notes WHERE id = ?').run(id);
  publish(ctx, userId, 'DELETED', id);
}

/** Each tag with the number of notes carrying it, most used first. */
export function tagSummary(db: Db, userId: string) {
  const tags = sql(
    db,
    `SELECT value AS name, COUNT(*) AS count FROM notes, json_each(notes.tags)
      WHERE notes.user_id = ? GROUP BY value ORDER BY count DESC, name`,
  ).all(userId);
  return { tags };
}

export function categorySummary(db: Db, userId: string) {
  const counts = sql(db, 'SELECT category, COUNT(*) AS count FROM notes WHERE user_id = ? GROUP BY category').all(userId) as {
    category: string;
    count: number;
  }[];
  const byKey = new Map(counts.map((row) => [row.category, row.count]));
  return { categories: NOTE_CATEGORIES.map((key) => ({ key, count: byKey.get(key) ?? 0 })) };
}
