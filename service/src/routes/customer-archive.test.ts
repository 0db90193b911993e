import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { randomUUID } from 'node:crypto';
import { strFromU8, unzipSync } from 'fflate';
import { startTestService, type Account, type TestService } from '../../test-support/service-fixture';
import { eventually } from '../../test-support/study-steps';
import { seedDemoContent } from '../seed/demo-seed';
import { allTables } from '../domain/admin/user-tables';

// What belongs to nobody, or to the staff, is not the customer's to take.
const NOT_THE_CUSTOMERS = new Set(['users', 'tokens', 'account_states', 'admin_audit', 'admin_jobs', 'admin_traces', 'agent_configs', 'agent_config_versions', 'app_downloads', 'download_page_views']);

let service: TestService;
let admin: Account;
let customer: Account;
let before: Map<string, number>;
beforeAll(async () => {
  service = await startTestService({ jobStepMs: 5 });
  admin = await service.signUp('Equipe');
  service.db.prepare('UPDATE users SET is_admin = 1 WHERE id = ?').run(admin.user_id);
  before = rowCounts();
  customer = await service.signUp('Cliente');
});
afterAll(() => service.close());

function rowCounts() {
  return new Map(allTables(service.db).map((table) => [table, (service.db.prepare(`SELECT COUNT(*) AS n FROM "${table}"`).get() as { n: number }).n]));
}

const call = (method: string, path: string, body?: unknown) => service.api(method, path, { token: customer.token, body });
const bytes = async (path: string) => Buffer.from(await (await fetch(`${service.base}${path}`, { headers: { Authorization: `Bearer ${customer.token}` } })).arrayBuffer());

/** A customer who did a bit of everything: the demo's content plus tutoring, narration, focus, paper pages and an agent key. */
async function busyCustomer() {
  await seedDemoContent(service.db, customer.user_id, new Date());
  const [track] = (await call('GET', `/study/tracks/${customer.user_id}`)).body;
  const asked = await call('POST', '/teaching/ask', { track_id: track.id, idempotency_key: randomUUID(), excerpt: 'Mudança de base.', format: 'audio' });
  await eventually(async () => (await call('GET', `/teaching/jobs/${asked.body.id}`)).body, (job) => job.status === 'READY', 20_000);
  const { id: lessonId } = service.db.prepare('SELECT id FROM study_lessons WHERE user_id = ? LIMIT 1').get(customer.user_id) as { id: string };
  await call('POST', `/study/lessons/${lessonId}/narration`);
  await eventually(async () => (await call('GET', `/study/lessons/${lessonId}/narration`)).body, (narration) => narration.status === 'READY', 60_000);
  const [paper] = (await call('GET', '/paper-reviews')).body;
  await bytes(`/paper-reviews/${paper.id}/pages/1.png?scale=1`);
  const card = (await call('POST', '/board/cards', { title: 'Exportar', difficulty: 1, list: 'Doing' })).body.card;
  await call('POST', '/game/pomodoro/start', { card_id: card.id, planned_minutes: 25 });
  await call('POST', '/game/pomodoro/complete', { card_id: card.id, logged_minutes: 25, move_to_done: true });
  await call('POST', '/integrations/mcp', { name: 'Agente', scopes: ['cards:read'], expires_in_days: 30 });
}

describe('the customer archive', () => {
  it('holds every row and file the account owns, and no secret', async () => {
    await busyCustomer();
    const response = await fetch(`${service.base}/admin/customers/${customer.user_id}/archive`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${admin.token}`, 'Content-Type': 'application/json' },
      body: JSON.stringify({ reason: 'Pedido de portabilidade' }),
    });
    const files = unzipSync(new Uint8Array(await response.arrayBuffer()));
    const tableRows = (table: string) => (files[`dados/${table}.json`] ? (JSON.parse(strFromU8(files[`dados/${table}.json`])) as Record<string, unknown>[]) : []);

    const after = rowCounts();
    const customersRows = [...after].filter(([table, n]) => !NOT_THE_CUSTOMERS.has(table) && n - (before.get(table) ?? 0) > 0);
    // The areas the person's data lives in beyond the tables that name them.
    expect(customersRows.map(([table]) => table)).toEqual(
      expect.arrayContaining(['study_track_details', 'study_concepts', 'card_labels', 'project_goals', 'project_tasks', 'project_entries', 'teaching_messages', 'teaching_media', 'study_narration_parts', 'paper_page_images']),
    );
    for (const [table, n] of customersRows) expect([table, tableRows(table).length]).toEqual([table, n - (before.get(table) ?? 0)]);

    // Stored files travel as files, byte for byte, named in their rows.
    const [image] = tableRows('paper_page_images');
    const stored = service.db.prepare('SELECT png FROM paper_page_images WHERE paper_id = ? AND page = ?').get(image.paper_id, image.page) as { png: Buffer };
    expect(image.png).toMatch(/^arquivos\/paper_page_images\/\d+-png\.png$/);
    expect(Buffer.from(files[image.png as string]).equals(stored.png)).toBe(true);
    const [part] = tableRows('study_narration_parts');
    expect(Buffer.from(files[part.wav as string]).subarray(0, 4).toString('latin1')).toBe('RIFF');

    const everything = Object.entries(files).filter(([name]) => name.endsWith('.json')).map(([, content]) => strFromU8(content)).join('\n');
    expect(everything).not.toMatch(/_hash"|_digest"|_challenge"|scrypt\$/);
    expect(everything).not.toContain(admin.user_id);
  });
});
