import { strToU8, zipSync, type Zippable } from 'fflate';
import type { ServiceContext } from '../../service-context';
import { customerDetail } from './customers';
import { allTables, columnsOf } from './user-tables';

// Secrets never leave in an export, even as digests.
const SECRET_COLUMN = /(_hash|password)$/;
const STAFF_TABLES = new Set(['tokens', 'users', 'admin_audit', 'admin_jobs', 'account_states']);

/** A zip of everything the service keeps about the customer: their account and one JSON file per area table. */
export function customerArchive(ctx: ServiceContext, customerId: string): Uint8Array {
  const detail = customerDetail(ctx, customerId);
  const files: Zippable = { 'conta.json': strToU8(JSON.stringify({ ...detail.user, modules: detail.modules }, null, 2)) };
  for (const name of allTables(ctx.db)) {
    if (STAFF_TABLES.has(name)) continue;
    const columns = columnsOf(ctx.db, name);
    if (!columns.includes('user_id')) continue;
    const shown = columns.filter((column) => !SECRET_COLUMN.test(column));
    const rows = ctx.db.prepare(`SELECT ${shown.map((column) => `"${column}"`).join(', ')} FROM "${name}" WHERE user_id = ?`).all(customerId);
    if (rows.length > 0) files[`dados/${name}.json`] = strToU8(JSON.stringify(rows, null, 2));
  }
  return zipSync(files, { level: 6 });
}
