import type { ReactNode } from 'react';
import type { AccountAccess } from './use-account-access';

const MODULE_OFF: Readonly<Record<'study' | 'projects', string>> = {
  study: 'Estudo está desativado para sua conta.',
  projects: 'Projetos está desativado para sua conta.',
};

/** Shows a module's page only once the account is known to have the module. */
export function ModuleGate({ module, access, children }: { module: 'study' | 'projects'; access: AccountAccess; children: ReactNode }) {
  if (!access.modules.known) return <p role="status">Verificando a disponibilidade do módulo…</p>;
  if (access.modules[module] !== true) return <p role="alert">{access.moduleError ?? MODULE_OFF[module]}</p>;
  return <>{children}</>;
}
