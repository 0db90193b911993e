import type { Db } from '../../store/database';
import { sql } from '../../store/statements';

/** What an agent declared when it registered itself, with the identifier it was given. */
export type RegisteredClient = { client_id: string; client_name?: string; redirect_uris: string[] } & Record<string, unknown>;

const NAME_LIMIT = 100;

/** The name the consent screen shows: as the agent declared it, or its address when it gave none. */
export function clientDisplayName(client: RegisteredClient): string {
  const declared = typeof client.client_name === 'string' ? client.client_name.trim() : '';
  const fallback = URL.canParse(client.redirect_uris[0] ?? '') ? new URL(client.redirect_uris[0]).host : 'Agente externo';
  return (declared || fallback).slice(0, NAME_LIMIT);
}

export function saveClient(db: Db, client: RegisteredClient): void {
  sql(db, 'INSERT INTO mcp_oauth_clients (client_id, client_name, information, created_at) VALUES (?, ?, ?, ?)').run(
    client.client_id,
    clientDisplayName(client),
    JSON.stringify(client),
    new Date().toISOString(),
  );
}

export function findClient(db: Db, clientId: string): RegisteredClient | undefined {
  const row = sql(db, 'SELECT information FROM mcp_oauth_clients WHERE client_id = ?').get(clientId) as { information: string } | undefined;
  return row ? (JSON.parse(row.information) as RegisteredClient) : undefined;
}

export function clientName(db: Db, clientId: string): string {
  return (sql(db, 'SELECT client_name FROM mcp_oauth_clients WHERE client_id = ?').get(clientId) as { client_name: string }).client_name;
}
