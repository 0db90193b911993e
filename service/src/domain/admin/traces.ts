import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';

export const TRACE_STAGES = [
  'study-router', 'study-simple', 'study-deep', 'study-material', 'study-generator',
  'study-verifier', 'study-narration', 'transcription', 'speech', 'profile-summary',
] as const;
export const TRACE_PAGE_SIZE = 20;

export type TraceStep = {
  id: string;
  name: string;
  type: string;
  model: string | null;
  startTime: string;
  endTime: string | null;
  latency: number | null;
  timeToFirstToken: number | null;
  inputCost: number | null;
  outputCost: number | null;
  usage: { input: number; output: number };
  level: 'DEFAULT' | 'ERROR';
  input: string;
  output: string;
};
type TraceRow = { id: string; name: string; user_id: string | null; timestamp: string; latency: number | null; total_cost: number | null; steps: string };

export function insertTrace(db: Db, trace: Omit<TraceRow, 'steps'> & { steps: TraceStep[] }): void {
  sql(db, 'INSERT INTO admin_traces (id, name, user_id, timestamp, latency, total_cost, steps) VALUES (?, ?, ?, ?, ?, ?, ?)').run(
    trace.id, trace.name, trace.user_id, trace.timestamp, trace.latency, trace.total_cost, JSON.stringify(trace.steps),
  );
}

export type TraceFilter = { page: number; days: number; name?: string; userId?: string };

export function listTraces(db: Db, filter: TraceFilter, now = Date.now()) {
  const since = new Date(now - filter.days * 86_400_000).toISOString();
  const rows = sql(
    db,
    `SELECT id, name, timestamp, latency, total_cost FROM admin_traces
     WHERE timestamp >= ? AND (? IS NULL OR name = ?) AND (? IS NULL OR user_id = ?)
     ORDER BY timestamp DESC, id LIMIT ? OFFSET ?`,
  ).all(since, filter.name ?? null, filter.name ?? null, filter.userId ?? null, filter.userId ?? null, TRACE_PAGE_SIZE, (filter.page - 1) * TRACE_PAGE_SIZE) as TraceRow[];
  return {
    page: filter.page,
    results: rows.map((row) => ({ id: row.id, name: row.name, timestamp: row.timestamp, latency: row.latency, totalCost: row.total_cost })),
  };
}

/** A trace with its steps; what the model read and wrote is left out unless content was asked for. */
export function readTrace(db: Db, id: string, withContent: boolean) {
  const row = sql(db, 'SELECT * FROM admin_traces WHERE id = ?').get(id) as TraceRow | undefined;
  if (!row) throw notFound('Trace');
  const steps = (JSON.parse(row.steps) as TraceStep[]).map(({ input, output, ...step }) =>
    withContent ? { ...step, input, output } : step,
  );
  return { id: row.id, name: row.name, timestamp: row.timestamp, totalCost: row.total_cost, userId: row.user_id, steps };
}
