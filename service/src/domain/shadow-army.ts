import { randomUUID } from 'node:crypto';
import type { ServiceContext } from '../service-context';
import type { Db } from '../store/database';
import { HttpError, notFound } from '../http/http-error';
import { sql } from '../store/statements';
import { reviewCounts } from './study/review-items';
import { awardExp } from './game-profile';

// The player's automations ("shadows"): each reads one corner of the account when invoked, and
// can be sent on a timed mission that pays points and materials once it is resolved.

export const SHADOW_ARMY_SCHEMA = `
CREATE TABLE IF NOT EXISTS shadows (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  kind TEXT NOT NULL,
  name TEXT NOT NULL,
  level INTEGER NOT NULL DEFAULT 1,
  status TEXT NOT NULL,
  in_party INTEGER NOT NULL DEFAULT 0,
  last_invoked_at TEXT,
  created_at TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS shadows_by_user ON shadows(user_id, created_at);
CREATE TABLE IF NOT EXISTS shadow_missions (
  id TEXT PRIMARY KEY,
  user_id TEXT NOT NULL REFERENCES users(id),
  shadow_id TEXT NOT NULL REFERENCES shadows(id),
  mission_type TEXT NOT NULL,
  difficulty INTEGER NOT NULL,
  duration_hours INTEGER NOT NULL,
  status TEXT NOT NULL,
  started_at TEXT NOT NULL,
  ends_at TEXT NOT NULL,
  resolved_at TEXT,
  exp_awarded INTEGER NOT NULL DEFAULT 0,
  item_key TEXT
);
CREATE INDEX IF NOT EXISTS shadow_missions_by_user ON shadow_missions(user_id, started_at);
CREATE TABLE IF NOT EXISTS inventory_items (
  user_id TEXT NOT NULL REFERENCES users(id),
  item_key TEXT NOT NULL,
  quantity INTEGER NOT NULL,
  acquired_at TEXT NOT NULL,
  PRIMARY KEY (user_id, item_key)
);
`;

export const IDLE = 'IDLE';
export const ON_MISSION = 'ON MISSION';
export const SHADOW_STATUSES = [IDLE, ON_MISSION] as const;
export const MISSION_TYPES = ['RESOURCE_GATHER', 'SCOUT', 'TRAINING'] as const;
export type MissionType = (typeof MISSION_TYPES)[number];
export const PARTY_SIZE = 3;

type Report = (db: Db, userId: string) => string;
const plural = (n: number, one: string, many: string) => `${n} ${n === 1 ? one : many}`;
const count = (db: Db, query: string, ...params: unknown[]) => (sql(db, query).get(...params) as { n: number }).n;

/** Every account's automations, and what each one reads when invoked. */
const ROSTER: { kind: string; name: string; report: Report }[] = [
  {
    kind: 'prazos',
    name: 'Vigia dos prazos',
    report: (db, userId) => {
      const late = count(db, "SELECT COUNT(*) AS n FROM cards WHERE user_id = ? AND archived = 0 AND list <> 'Done' AND due IS NOT NULL AND due < ?", userId, new Date().toISOString());
      return late === 0 ? 'Nenhuma tarefa com prazo vencido.' : `${plural(late, 'tarefa está', 'tarefas estão')} com o prazo vencido.`;
    },
  },
  {
    kind: 'notas',
    name: 'Escriba das notas',
    report: (db, userId) => {
      const week = count(db, 'SELECT COUNT(*) AS n FROM notes WHERE user_id = ? AND created_at >= ?', userId, new Date(Date.now() - 7 * 86_400_000).toISOString());
      return `${plural(week, 'nota escrita', 'notas escritas')} nos últimos 7 dias.`;
    },
  },
  {
    kind: 'revisao',
    name: 'Guardião da revisão',
    report: (db, userId) => {
      const due = reviewCounts(db, userId).due_today;
      return due === 0 ? 'Nenhum cartão de revisão para hoje.' : `${plural(due, 'cartão volta', 'cartões voltam')} para revisão hoje.`;
    },
  },
];

/** What a mission pays: points by difficulty and hours, and one material by its kind. */
const MISSION_ITEMS: Record<MissionType, string> = { RESOURCE_GATHER: 'cristal', SCOUT: 'mapa', TRAINING: 'pergaminho' };
export const ITEMS: Record<string, { name: string; kind: string }> = {
  cristal: { name: 'Cristal de energia', kind: 'material' },
  mapa: { name: 'Mapa da masmorra', kind: 'material' },
  pergaminho: { name: 'Pergaminho de treino', kind: 'material' },
};
const missionExp = (difficulty: number, hours: number) => Math.min(200, 5 * difficulty * hours);

type ShadowRow = { id: string; user_id: string; kind: string; name: string; level: number; status: string; in_party: number; last_invoked_at: string | null; created_at: string };
type MissionRow = { id: string; shadow_id: string; mission_type: string; difficulty: number; duration_hours: number; status: string; started_at: string; ends_at: string; resolved_at: string | null; exp_awarded: number; item_key: string | null };

const shadowView = (row: ShadowRow) => ({
  id: row.id,
  name: row.name,
  kind: row.kind,
  level: row.level,
  status: row.status,
  in_party: row.in_party === 1,
  last_invoked_at: row.last_invoked_at,
});

const missionView = (row: MissionRow) => ({ ...row, item: row.item_key ? { item_key: row.item_key, ...ITEMS[row.item_key] } : null });

/** The account's automations, made the first time they are asked for. */
function shadowRows(db: Db, userId: string): ShadowRow[] {
  const rows = () => sql(db, 'SELECT * FROM shadows WHERE user_id = ? ORDER BY created_at, rowid').all(userId) as ShadowRow[];
  const found = rows();
  if (found.length > 0) return found;
  const now = new Date().toISOString();
  const insert = sql(db, 'INSERT INTO shadows (id, user_id, kind, name, status, created_at) VALUES (?, ?, ?, ?, ?, ?)');
  db.transaction(() => ROSTER.forEach((shadow) => insert.run(randomUUID(), userId, shadow.kind, shadow.name, IDLE, now)))();
  return rows();
}

function ownedShadow(db: Db, userId: string, shadowId: string): ShadowRow {
  shadowRows(db, userId);
  const row = sql(db, 'SELECT * FROM shadows WHERE id = ? AND user_id = ?').get(shadowId, userId) as ShadowRow | undefined;
  if (!row) throw notFound('Automação');
  return row;
}

export const listShadows = (db: Db, userId: string) => shadowRows(db, userId).map(shadowView);

function invoke(db: Db, shadow: ShadowRow) {
  if (shadow.status !== IDLE) throw new HttpError(409, `${shadow.name} está em missão e volta quando ela for resolvida.`);
  const report = ROSTER.find((entry) => entry.kind === shadow.kind)?.report(db, shadow.user_id) ?? '';
  sql(db, 'UPDATE shadows SET last_invoked_at = ? WHERE id = ?').run(new Date().toISOString(), shadow.id);
  return { shadow: shadowView(ownedShadow(db, shadow.user_id, shadow.id)), report };
}

export const invokeShadow = (db: Db, userId: string, shadowId: string) => invoke(db, ownedShadow(db, userId, shadowId));

/** Invokes every automation in the given state (all of them without one); those on a mission are passed over, saying why. */
export function invokeAll(db: Db, userId: string, status: string | undefined) {
  const chosen = shadowRows(db, userId).filter((shadow) => status === undefined || shadow.status === status);
  const invoked = [];
  const skipped = [];
  for (const shadow of chosen) {
    if (shadow.status === IDLE) invoked.push(invoke(db, shadow));
    else skipped.push({ shadow_id: shadow.id, detail: `${shadow.name} está em missão.` });
  }
  return { invoked, skipped };
}

export type MissionOrder = { mission_type: MissionType; difficulty: number; duration_hours: number };

function deploy(db: Db, shadow: ShadowRow, order: MissionOrder) {
  if (shadow.status !== IDLE) throw new HttpError(409, `${shadow.name} já está em missão.`);
  const started = new Date();
  const id = randomUUID();
  db.transaction(() => {
    sql(
      db,
      `INSERT INTO shadow_missions (id, user_id, shadow_id, mission_type, difficulty, duration_hours, status, started_at, ends_at)
       VALUES (?, ?, ?, ?, ?, ?, 'ACTIVE', ?, ?)`,
    ).run(id, shadow.user_id, shadow.id, order.mission_type, order.difficulty, order.duration_hours, started.toISOString(), new Date(started.getTime() + order.duration_hours * 3_600_000).toISOString());
    sql(db, 'UPDATE shadows SET status = ? WHERE id = ?').run(ON_MISSION, shadow.id);
  })();
  return missionView(sql(db, 'SELECT * FROM shadow_missions WHERE id = ?').get(id) as MissionRow);
}

export const deployMission = (db: Db, userId: string, shadowId: string, order: MissionOrder) => deploy(db, ownedShadow(db, userId, shadowId), order);

export function deployMany(db: Db, userId: string, shadowIds: string[], order: MissionOrder) {
  const deployed = [];
  const failed = [];
  for (const shadowId of new Set(shadowIds)) {
    try {
      deployed.push(deployMission(db, userId, shadowId, order));
    } catch (error) {
      if (!(error instanceof HttpError)) throw error;
      failed.push({ shadow_id: shadowId, detail: error.detail });
    }
  }
  return { deployed, failed };
}

export function listMissions(db: Db, userId: string) {
  shadowRows(db, userId);
  return (sql(db, 'SELECT * FROM shadow_missions WHERE user_id = ? ORDER BY started_at DESC, rowid DESC LIMIT 100').all(userId) as MissionRow[]).map(missionView);
}

/** Brings home every mission whose time is up: the shadow is free again, and the points and the material are paid once. */
export function resolveMissions(ctx: ServiceContext, userId: string, now = new Date()) {
  const { db } = ctx;
  const due = sql(db, "SELECT * FROM shadow_missions WHERE user_id = ? AND status = 'ACTIVE' AND ends_at <= ? ORDER BY ends_at").all(userId, now.toISOString()) as MissionRow[];
  const resolved = db.transaction(() =>
    due.map((mission) => {
      const exp = missionExp(mission.difficulty, mission.duration_hours);
      const item = MISSION_ITEMS[mission.mission_type as MissionType];
      sql(db, "UPDATE shadow_missions SET status = 'COMPLETED', resolved_at = ?, exp_awarded = ?, item_key = ? WHERE id = ?").run(now.toISOString(), exp, item, mission.id);
      const levelUp = mission.mission_type === 'TRAINING' ? 1 : 0;
      sql(db, 'UPDATE shadows SET status = ?, level = level + ? WHERE id = ?').run(IDLE, levelUp, mission.shadow_id);
      sql(
        db,
        'INSERT INTO inventory_items (user_id, item_key, quantity, acquired_at) VALUES (?, ?, 1, ?) ON CONFLICT(user_id, item_key) DO UPDATE SET quantity = quantity + 1',
      ).run(userId, item, now.toISOString());
      const { name } = sql(db, 'SELECT name FROM shadows WHERE id = ?').get(mission.shadow_id) as { name: string };
      awardExp(ctx, userId, exp, 'SHADOW_MISSION', `Missão de ${name}`);
      return missionView(sql(db, 'SELECT * FROM shadow_missions WHERE id = ?').get(mission.id) as MissionRow);
    }),
  )();
  return { resolved, exp_awarded: resolved.reduce((sum, mission) => sum + mission.exp_awarded, 0) };
}

export function readParty(db: Db, userId: string) {
  return { members: shadowRows(db, userId).filter((shadow) => shadow.in_party === 1).map(shadowView), max_size: PARTY_SIZE };
}

/** The party becomes exactly the shadows named, all of the account's. */
export function setParty(db: Db, userId: string, shadowIds: string[]) {
  const chosen = [...new Set(shadowIds)].map((id) => ownedShadow(db, userId, id));
  db.transaction(() => {
    sql(db, 'UPDATE shadows SET in_party = 0 WHERE user_id = ?').run(userId);
    for (const shadow of chosen) sql(db, 'UPDATE shadows SET in_party = 1 WHERE id = ?').run(shadow.id);
  })();
  return readParty(db, userId);
}

export function readInventory(db: Db, userId: string) {
  const rows = sql(db, 'SELECT item_key, quantity, acquired_at FROM inventory_items WHERE user_id = ? ORDER BY acquired_at, item_key').all(userId) as {
    item_key: string;
    quantity: number;
    acquired_at: string;
  }[];
  return { items: rows.map((row) => ({ ...row, ...(ITEMS[row.item_key] ?? { name: row.item_key, kind: 'material' }) })) };
}

/** Materials are all the inventory holds, and they give no bonus: the figures say so rather than invent one. */
export const equipmentBonus = () => ({ equipped: [], exp_multiplier: 1, stamina_bonus: 0 });
