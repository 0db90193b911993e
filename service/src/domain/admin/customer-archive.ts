import { strToU8, zipSync, type Zippable } from 'fflate';
import type { ServiceContext } from '../../service-context';
import { customerDetail } from './customers';
import { allTables, columnsOf, ownershipOf } from './user-tables';

// Secrets never leave in an export, even as digests.
const SECRET_COLUMN = /(_hash|_digest|_challenge|password)$/;
const STAFF_TABLES = new Set(['tokens', 'users', 'admin_audit', 'admin_jobs', 'account_states']);

const SIGNATURES: [magic: string, extension: string][] = [
  ['\x89PNG', 'png'],
  ['GIF8', 'gif'],
  ['RIFF', 'wav'],
  ['%PDF', 'pdf'],
  ['\xff\xd8\xff', 'jpg'],
  ['OggS', 'ogg'],
  ['\x1aE\xdf\xa3', 'webm'],
];

const extensionOf = (bytes: Uint8Array) => {
  const head = Buffer.from(bytes.subarray(0, 4)).toString('latin1');
  return SIGNATURES.find(([magic]) => head.startsWith(magic))?.[1] ?? 'bin';
};

/**
 * A zip of everything the service keeps about the customer: their account, one JSON file per table
 * holding their rows (those under their tracks, cards, projects, papers and conversations too), and
 * each stored file (audio, images, documents) beside them, named in its row by its path in the zip.
 */
export function customerArchive(ctx: ServiceContext, customerId: string): Uint8Array {
  const detail = customerDetail(ctx, customerId);
  const files: Zippable = { 'conta.json': strToU8(JSON.stringify({ ...detail.user, modules: detail.modules }, null, 2)) };
  for (const name of allTables(ctx.db)) {
    if (STAFF_TABLES.has(name)) continue;
    const owned = ownershipOf(ctx.db, name);
    if (!owned) continue;
    const shown = columnsOf(ctx.db, name).filter((column) => !SECRET_COLUMN.test(column));
    const rows = ctx.db
      .prepare(`SELECT ${shown.map((column) => `"${column}"`).join(', ')} FROM "${name}" WHERE ${owned.where}`)
      .all(...Array<string>(owned.uses).fill(customerId)) as Record<string, unknown>[];
    if (rows.length === 0) continue;
    rows.forEach((row, index) => {
      for (const [column, value] of Object.entries(row)) {
        if (!(value instanceof Uint8Array)) continue;
        const path = `arquivos/${name}/${index + 1}-${column}.${extensionOf(value)}`;
        files[path] = new Uint8Array(value);
        row[column] = path;
      }
    });
    files[`dados/${name}.json`] = strToU8(JSON.stringify(rows, null, 2));
  }
  return zipSync(files, { level: 6 });
}
