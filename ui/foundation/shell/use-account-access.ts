import { useEffect, useState } from 'react';
import { api } from '../api/client';
import type { ModuleList } from './shelf-map';

export const MODULE_ERROR =
  'Não foi possível verificar os módulos da sua conta. Estudo e Projetos permanecem indisponíveis; tente novamente ao recarregar.';

export interface AccountAccess {
  modules: ModuleList;
  moduleError: string | null;
  isAdmin: boolean;
  /** False until the administrator check answered. */
  adminKnown: boolean;
}

const UNKNOWN: AccountAccess = { modules: { known: false }, moduleError: null, isAdmin: false, adminKnown: false };

export interface AccessClient {
  getModules: () => Promise<unknown>;
  admin: (subpath: string) => Promise<unknown>;
}

/** Both flags must be booleans; anything else turns both modules off with the module error. */
export function readModules(response: unknown): { modules: ModuleList; moduleError: string | null } {
  const modules = (response as { modules?: { study?: unknown; projects?: unknown } } | null)?.modules;
  if (typeof modules?.study === 'boolean' && typeof modules.projects === 'boolean') {
    return { modules: { known: true, study: modules.study, projects: modules.projects }, moduleError: null };
  }
  return { modules: { known: true, study: false, projects: false }, moduleError: MODULE_ERROR };
}

export function grantsAdmin(response: unknown): boolean {
  const capabilities = (response as { capabilities?: unknown } | null)?.capabilities;
  return Array.isArray(capabilities) && capabilities.length > 0;
}

/** Modules and administrator access of the signed-in user, asked again whenever the user changes. */
export function useAccountAccess(userId: string | null, client: AccessClient = api): AccountAccess {
  const [access, setAccess] = useState<AccountAccess>(UNKNOWN);

  useEffect(() => {
    setAccess(UNKNOWN);
    if (!userId) return;
    let current = true;
    client.getModules().then(
      (response) => current && setAccess((a) => ({ ...a, ...readModules(response) })),
      () => current && setAccess((a) => ({ ...a, ...readModules(null) })),
    );
    client.admin('access').then(
      (response) => current && setAccess((a) => ({ ...a, isAdmin: grantsAdmin(response), adminKnown: true })),
      () => current && setAccess((a) => ({ ...a, isAdmin: false, adminKnown: true })),
    );
    return () => {
      current = false;
    };
  }, [userId, client]);

  return access;
}
