// The integrations page's pure rules: scopes and their linked actions, expiry choices, the access
// card's texts, the agent configuration to copy, and where a consent may send the window.
import { FIELD_LIMITS } from '../../foundation/limits/field-limits';

export const RESOURCES = [
  { key: 'study', label: 'Estudo', detail: 'Trilhas, lições, dúvidas, conceitos e flashcards' },
  { key: 'cards', label: 'Cards de tarefas', detail: 'Seu board, prazos e etiquetas' },
] as const;
export const ACTIONS = [
  { key: 'read', label: 'Consultar' },
  { key: 'write', label: 'Criar e editar' },
  { key: 'delete', label: 'Remover' },
] as const;

export const DEFAULT_SCOPES = ['cards:read', 'study:read'];
export const NAME_LIMIT = FIELD_LIMITS.accessName.max;

/**
 * One checkbox changed: reading is the floor of every other action, so switching read off takes
 * write and delete with it, and switching write or delete on brings read along.
 */
export function toggleScope(scopes: readonly string[], scope: string, on: boolean): string[] {
  const [resource, action] = scope.split(':');
  const next = new Set(scopes);
  if (on) {
    next.add(scope);
    if (action !== 'read') next.add(`${resource}:read`);
  } else {
    next.delete(scope);
    if (action === 'read') for (const other of ACTIONS) next.delete(`${resource}:${other.key}`);
  }
  return [...next].sort();
}

export const sameScopes = (a: readonly string[], b: readonly string[]) => [...a].sort().join(' ') === [...b].sort().join(' ');

export type ExpiryChoice = { label: string; days: number | null };
export const EXPIRY_CHOICES: ExpiryChoice[] = [
  { label: '30 dias', days: 30 },
  { label: '90 dias', days: 90 },
  { label: '1 ano', days: 365 },
];
export const KEY_EXPIRY_CHOICES: ExpiryChoice[] = [...EXPIRY_CHOICES, { label: 'Sem limite', days: null }];
export const DEFAULT_EXPIRY_DAYS = 90;

export type McpAccess = {
  id: string;
  name: string;
  scopes: string[];
  active: boolean;
  revoked_at: string | null;
  expires_at: string | null;
  last_used_at: string | null;
  token_prefix: string;
};

export function accessState(access: Pick<McpAccess, 'revoked_at' | 'active'>): 'Revogado' | 'Ativo' | 'Expirado' {
  if (access.revoked_at) return 'Revogado';
  return access.active ? 'Ativo' : 'Expirado';
}

const dateText = (iso: string) => new Date(iso).toLocaleDateString('pt-BR');
const dateTimeText = (iso: string) => new Date(iso).toLocaleString('pt-BR');

export function accessLine(access: Pick<McpAccess, 'token_prefix' | 'expires_at' | 'last_used_at'>): string {
  const expiry = access.expires_at ? `expira em ${dateText(access.expires_at)}` : 'Sem limite';
  const used = access.last_used_at ? `último acesso em ${dateTimeText(access.last_used_at)}` : 'ainda não utilizado';
  return `${access.token_prefix}… · ${expiry} · ${used}`;
}

/** The address of the agent endpoint: the service's answer, else this application's own. */
export const defaultEndpoint = (origin: string) => `${origin.replace(/\/+$/, '')}/mcp/`;

export function manualConfiguration(url: string, key: string | null): string {
  return JSON.stringify({ mcpServers: { orvel: { url, headers: { Authorization: `Bearer ${key ?? '<SUA_CHAVE>'}` } } } }, null, 2);
}

/** The consent request named by an address fragment "#/integrations/authorize?request=…", or null. */
export function consentRequestId(hash: string): string | null {
  if (!hash.startsWith('#/integrations/authorize?')) return null;
  return new URLSearchParams(hash.slice(hash.indexOf('?') + 1)).get('request');
}

/** Scheme, host and port of an address, or the address itself when it cannot be read. */
export function originOf(address: string): string {
  try {
    return new URL(address).origin;
  } catch {
    return address;
  }
}

/** Whether the window may be sent to an address after a consent: https, or plain http on this machine. */
export function isSafeReturnAddress(address: string): boolean {
  let url: URL;
  try {
    url = new URL(address);
  } catch {
    return false;
  }
  if (url.username || url.password) return false;
  if (url.protocol === 'https:') return true;
  return url.protocol === 'http:' && (url.hostname === 'localhost' || url.hostname === '[::1]' || /^127(\.\d{1,3}){3}$/.test(url.hostname));
}
