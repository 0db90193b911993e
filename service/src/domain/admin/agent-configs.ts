import type { Db } from '../../store/database';
import { HttpError, notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { registerJobFinisher } from './admin-jobs';

export const MODEL_CATALOGUE = ['orvel-tutor-large', 'orvel-tutor-small', 'orvel-router-mini', 'orvel-voice-1', 'orvel-listen-1'];
const INSTRUCTIONS_LIMIT = 4000;

type ConfigRow = { name: string; title: string; layer: string; editable: number; model: string; instructions: string; voice_id: string | null; active_version: number | null };
type VersionRow = { name: string; version: number; model: string; instructions: string; voice_id: string | null; evaluation_passed: number | null; created_at: string };

export type NewConfig = Omit<ConfigRow, 'editable' | 'active_version'> & { editable: boolean };

export function insertConfig(db: Db, config: NewConfig): void {
  sql(db, 'INSERT INTO agent_configs (name, title, layer, editable, model, instructions, voice_id) VALUES (?, ?, ?, ?, ?, ?, ?)').run(
    config.name, config.title, config.layer, config.editable ? 1 : 0, config.model, config.instructions, config.voice_id,
  );
}

export function listConfigs(db: Db) {
  const rows = sql(db, 'SELECT * FROM agent_configs ORDER BY layer, name').all() as ConfigRow[];
  return {
    results: rows.map((row) => ({
      name: row.name,
      title: row.title,
      model: row.model,
      version: row.active_version,
      layer: row.layer,
      instructions: row.instructions,
      voice_id: row.voice_id,
      editable: row.editable === 1,
    })),
  };
}

function findConfig(db: Db, name: string): ConfigRow {
  const row = sql(db, 'SELECT * FROM agent_configs WHERE name = ?').get(name) as ConfigRow | undefined;
  if (!row) throw notFound('Configuração');
  return row;
}

function editableConfig(db: Db, name: string): ConfigRow {
  const row = findConfig(db, name);
  if (row.editable !== 1) throw new HttpError(409, 'Esta configuração é somente leitura.');
  return row;
}

function findVersion(db: Db, name: string, version: number): VersionRow {
  const row = sql(db, 'SELECT * FROM agent_config_versions WHERE name = ? AND version = ?').get(name, version) as VersionRow | undefined;
  if (!row) throw notFound('Versão');
  return row;
}

const versionView = (row: VersionRow) => ({
  version: row.version,
  created_at: row.created_at,
  config: { model: row.model, instructions: row.instructions, voice_id: row.voice_id },
  evaluation: row.evaluation_passed === null ? null : { passed: row.evaluation_passed === 1 },
});

export function listVersions(db: Db, name: string) {
  const config = findConfig(db, name);
  const rows = sql(db, 'SELECT * FROM agent_config_versions WHERE name = ? ORDER BY version DESC').all(name) as VersionRow[];
  return { name: config.name, active_version: config.active_version, versions: rows.map(versionView) };
}

export function saveVersion(db: Db, name: string, input: { model: string; instructions: string; voiceId?: string }) {
  const config = editableConfig(db, name);
  const { next } = sql(db, 'SELECT COALESCE(MAX(version), 0) + 1 AS next FROM agent_config_versions WHERE name = ?').get(name) as { next: number };
  sql(db, 'INSERT INTO agent_config_versions (name, version, model, instructions, voice_id, created_at) VALUES (?, ?, ?, ?, ?, ?)').run(
    name, next, input.model, input.instructions, config.name === 'speech' ? (input.voiceId ?? config.voice_id) : null, new Date().toISOString(),
  );
  return versionView(findVersion(db, name, next));
}

/** The stand-in test of a version: it passes when its model is known and its instructions fit. */
const passesEvaluation = (row: VersionRow) => MODEL_CATALOGUE.includes(row.model) && row.instructions.length <= INSTRUCTIONS_LIMIT;

export const evaluationSubject = (name: string, version: number) => `${name}#${version}`;

export function checkVersionExists(db: Db, name: string, version: number): void {
  editableConfig(db, name);
  findVersion(db, name, version);
}

export function activateVersion(db: Db, name: string, version: number) {
  editableConfig(db, name);
  const row = findVersion(db, name, version);
  if (row.evaluation_passed !== 1) throw new HttpError(422, 'A versão precisa ser aprovada no teste antes de ser publicada.');
  sql(db, 'UPDATE agent_configs SET model = ?, instructions = ?, voice_id = COALESCE(?, voice_id), active_version = ? WHERE name = ?').run(
    row.model, row.instructions, row.voice_id, version, name,
  );
  return { name, version, registry_state: 'synced' };
}

registerJobFinisher('CONFIG_EVAL', (ctx, job) => {
  const [name, version] = job.subject_id.split('#');
  const row = findVersion(ctx.db, name, Number(version));
  sql(ctx.db, 'UPDATE agent_config_versions SET evaluation_passed = ? WHERE name = ? AND version = ?').run(passesEvaluation(row) ? 1 : 0, name, row.version);
});
