import { createHash, randomUUID } from 'node:crypto';
import type { ServiceContext } from '../../service-context';
import type { Db } from '../../store/database';
import { HttpError, notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { afterStep } from './study-jobs';
import { extractSourceText } from './source-text';
import { ownedTrack, publishStudy } from './study-tracks';

export const MAX_SOURCE_BYTES = 20 * 1024 * 1024;

type SourceRow = {
  id: string;
  track_id: string;
  user_id: string;
  title: string;
  kind: string;
  status: string;
  content: Buffer | null;
  url: string | null;
  content_hash: string;
  extracted_text: string | null;
  indexed_pages: number | null;
  error_message: string | null;
  error_action: string | null;
  created_at: string;
};

export function sourceView(source: SourceRow) {
  return {
    id: source.id,
    title: source.title,
    status: source.status,
    kind: source.kind,
    created_at: source.created_at,
    meta: { indexed_pages: source.indexed_pages },
    error: source.status === 'ERROR' ? { message: source.error_message, action: source.error_action } : null,
  };
}

export function trackSources(db: Db, trackId: string): SourceRow[] {
  return sql(db, 'SELECT * FROM study_sources WHERE track_id = ? AND removed = 0 ORDER BY created_at, rowid').all(trackId) as SourceRow[];
}

export function listSources(db: Db, userId: string, trackId: string) {
  ownedTrack(db, userId, trackId);
  const sources = trackSources(db, trackId);
  return {
    sources: sources.map(sourceView),
    indexing: sources.filter((source) => source.status === 'PROCESSING').length,
    configured: true,
  };
}

function ownedSource(db: Db, userId: string, trackId: string, sourceId: string): SourceRow {
  ownedTrack(db, userId, trackId);
  const source = sql(db, 'SELECT * FROM study_sources WHERE id = ? AND track_id = ? AND removed = 0').get(sourceId, trackId) as
    | SourceRow
    | undefined;
  if (!source) throw notFound('Fonte');
  return source;
}

type NewSource = { title: string; kind: 'file' | 'url'; contentType: string; content: Buffer | null; url: string | null };

const sourceAnswer = (source: Pick<SourceRow, 'id' | 'status' | 'title'>) => ({ source_id: source.id, status: source.status, title: source.title });

/** Adds a source and starts indexing it; the same material already indexed on the track is answered as it stands. */
export function addSource(ctx: ServiceContext, userId: string, trackId: string, input: NewSource) {
  ownedTrack(ctx.db, userId, trackId);
  const hash = createHash('sha256').update(input.content ?? input.url ?? '').digest('hex');
  const same = sql(ctx.db, "SELECT * FROM study_sources WHERE track_id = ? AND removed = 0 AND content_hash = ? AND status = 'READY'").get(
    trackId,
    hash,
  ) as SourceRow | undefined;
  if (same) return sourceAnswer(same);
  const id = randomUUID();
  sql(
    ctx.db,
    `INSERT INTO study_sources (id, track_id, user_id, title, kind, status, content_type, content, url, content_hash, created_at)
     VALUES (?, ?, ?, ?, ?, 'PROCESSING', ?, ?, ?, ?, ?)`,
  ).run(id, trackId, userId, input.title, input.kind, input.contentType, input.content, input.url, hash, new Date().toISOString());
  publishStudy(ctx, userId, 'SOURCE_ADDED', { track_id: trackId, source_id: id, title: input.title });
  scheduleIndexing(ctx, id);
  return sourceAnswer({ id, status: 'PROCESSING', title: input.title });
}

export function scheduleIndexing(ctx: ServiceContext, sourceId: string): void {
  afterStep(ctx, () => indexSource(ctx, sourceId));
}

async function indexSource(ctx: ServiceContext, sourceId: string): Promise<void> {
  const source = sql(ctx.db, "SELECT * FROM study_sources WHERE id = ? AND removed = 0 AND status = 'PROCESSING'").get(sourceId) as
    | SourceRow
    | undefined;
  if (!source) return;
  // Addresses are not fetched here: the stand-in indexes the address itself as a one-page source.
  const result = source.kind === 'url' ? { ok: true as const, text: source.url ?? '', pages: 1 } : await extractSourceText(source.content ?? Buffer.alloc(0));
  if (!ctx.db.open) return;
  const changed = result.ok
    ? sql(
        ctx.db,
        `UPDATE study_sources SET status = 'READY', extracted_text = ?, indexed_pages = ?, error_message = NULL, error_action = NULL
         WHERE id = ? AND status = 'PROCESSING' AND removed = 0`,
      ).run(result.text, result.pages, sourceId)
    : sql(
        ctx.db,
        `UPDATE study_sources SET status = 'ERROR', error_message = ?, error_action = ? WHERE id = ? AND status = 'PROCESSING' AND removed = 0`,
      ).run(result.message, result.action, sourceId);
  if (changed.changes === 0) return;
  publishStudy(ctx, source.user_id, result.ok ? 'SOURCE_INDEXED' : 'SOURCE_FAILED', { track_id: source.track_id, source_id: sourceId });
}

export function retrySource(ctx: ServiceContext, userId: string, trackId: string, sourceId: string) {
  const source = ownedSource(ctx.db, userId, trackId, sourceId);
  if (source.status !== 'ERROR' || source.kind === 'imported') {
    throw new HttpError(409, 'Só uma fonte com erro pode voltar para a fila de indexação.');
  }
  sql(ctx.db, "UPDATE study_sources SET status = 'PROCESSING', error_message = NULL, error_action = NULL WHERE id = ?").run(sourceId);
  publishStudy(ctx, userId, 'SOURCE_ADDED', { track_id: trackId, source_id: sourceId, title: source.title });
  scheduleIndexing(ctx, sourceId);
  return sourceAnswer({ id: sourceId, status: 'PROCESSING', title: source.title });
}

export function removeSource(ctx: ServiceContext, userId: string, trackId: string, sourceId: string): void {
  ownedSource(ctx.db, userId, trackId, sourceId);
  sql(ctx.db, 'UPDATE study_sources SET removed = 1, content = NULL WHERE id = ?').run(sourceId);
  publishStudy(ctx, userId, 'SOURCE_REMOVED', { track_id: trackId, source_id: sourceId });
}

/** Sources left half-indexed when the service stopped pick up where they were. */
export function resumeIndexing(ctx: ServiceContext): void {
  const pending = sql(ctx.db, "SELECT id FROM study_sources WHERE status = 'PROCESSING' AND removed = 0").all() as { id: string }[];
  for (const { id } of pending) scheduleIndexing(ctx, id);
}

/** The indexed text of the track's ready sources, for the lesson writer. */
export function readySourceTexts(db: Db, trackId: string): { title: string; text: string }[] {
  return trackSources(db, trackId)
    .filter((source) => source.status === 'READY')
    .map((source) => ({ title: source.title, text: source.extracted_text ?? '' }));
}
