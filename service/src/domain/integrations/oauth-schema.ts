/**
 * Agents that registered themselves, the consents they asked for, and the tokens they hold. Codes and
 * tokens are stored only as digests; a token ends with the access it was issued against.
 */
export const OAUTH_SCHEMA = `
DROP TABLE IF EXISTS mcp_oauth_requests;
CREATE TABLE IF NOT EXISTS mcp_oauth_clients (
  client_id TEXT PRIMARY KEY,
  client_name TEXT NOT NULL,
  information TEXT NOT NULL,
  created_at TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS mcp_oauth_consents (
  id TEXT PRIMARY KEY,
  client_id TEXT NOT NULL REFERENCES mcp_oauth_clients(client_id),
  redirect_uri TEXT NOT NULL,
  scopes TEXT NOT NULL,
  state TEXT,
  code_challenge TEXT NOT NULL,
  resource TEXT,
  created_at TEXT NOT NULL,
  decided_by TEXT REFERENCES users(id),
  decided_at TEXT,
  access_id TEXT REFERENCES mcp_access(id),
  code_hash TEXT UNIQUE,
  code_expires_at INTEGER,
  code_used_at INTEGER
);
CREATE TABLE IF NOT EXISTS mcp_oauth_tokens (
  token_hash TEXT PRIMARY KEY,
  kind TEXT NOT NULL,
  access_id TEXT NOT NULL REFERENCES mcp_access(id),
  client_id TEXT NOT NULL REFERENCES mcp_oauth_clients(client_id),
  scopes TEXT NOT NULL,
  resource TEXT,
  expires_at INTEGER
);
CREATE INDEX IF NOT EXISTS mcp_oauth_tokens_by_access ON mcp_oauth_tokens(access_id);
`;
