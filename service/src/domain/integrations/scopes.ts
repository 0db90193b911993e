import { listOf, type Rule } from '../../http/validation';

export const SCOPE_RESOURCES = ['study', 'cards'] as const;
export const SCOPE_ACTIONS = ['read', 'write', 'delete'] as const;
export type Scope = `${(typeof SCOPE_RESOURCES)[number]}:${(typeof SCOPE_ACTIONS)[number]}`;

export const ALL_SCOPES: Scope[] = SCOPE_RESOURCES.flatMap((resource) => SCOPE_ACTIONS.map((action) => `${resource}:${action}` as Scope));

const scopeRule: Rule<Scope> = {
  optional: false,
  check: (value) =>
    typeof value === 'string' && (ALL_SCOPES as string[]).includes(value)
      ? { ok: true, value: value as Scope }
      : { ok: false, msg: `deve ser uma permissão conhecida (${ALL_SCOPES.join(', ')}).`, type: 'enum' },
};

/** A non-empty list of known scopes, answered without repeats and in a stable order. */
export const scopeList = (): Rule<Scope[]> => {
  const list = listOf(scopeRule, { min: 1, max: ALL_SCOPES.length * 2 });
  return {
    optional: false,
    check: (value) => {
      const verdict = list.check(value);
      return verdict.ok ? { ok: true, value: [...new Set(verdict.value)].sort() } : verdict;
    },
  };
};

export const serializeScopes = (scopes: readonly string[]) => scopes.join(' ');
export const parseScopes = (stored: string) => (stored ? (stored.split(' ') as Scope[]) : []);
