export interface SessionUser {
  user_id: string;
  email?: string;
  name?: string;
}

export interface SessionRecord {
  token: string;
  user: SessionUser;
}

export const INVALID_SESSION = 'Sessão salva inválida.';

const nonEmpty = (value: unknown) => (typeof value === 'string' && value !== '') || typeof value === 'number';

/**
 * Accepts what the vault gave back: a JSON text or an object with a token and a user id.
 * Empty means no session (null); anything else is an invalid session and throws.
 */
export function parseSessionRecord(stored: unknown): SessionRecord | null {
  if (stored === null || stored === undefined || stored === '') return null;
  let value: unknown = stored;
  if (typeof stored === 'string') {
    try {
      value = JSON.parse(stored);
    } catch {
      throw new Error(INVALID_SESSION);
    }
  }
  const record = value as { token?: unknown; user?: { user_id?: unknown; email?: unknown; name?: unknown } } | null;
  if (!record || typeof record !== 'object' || typeof record.token !== 'string' || record.token === '') {
    throw new Error(INVALID_SESSION);
  }
  const user = record.user;
  if (!user || typeof user !== 'object' || !nonEmpty(user.user_id)) throw new Error(INVALID_SESSION);
  return {
    token: record.token,
    user: {
      user_id: String(user.user_id),
      ...(typeof user.email === 'string' ? { email: user.email } : {}),
      ...(typeof user.name === 'string' ? { name: user.name } : {}),
    },
  };
}
