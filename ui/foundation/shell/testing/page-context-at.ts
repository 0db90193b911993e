import type { PageContext } from '../page-context';
import { resolveRoute } from '../routes';
import { buildShelfMap } from '../shelf-map';
import type { AccountAccess } from '../use-account-access';

export const FULL_ACCESS: AccountAccess = {
  modules: { known: true, study: true, projects: true },
  moduleError: null,
  isAdmin: false,
  adminKnown: true,
};

const study = { loaded: true, dueToday: 0, tracks: [{ id: 't1', title: 'Cálculo', status: 'ACTIVE' }] };

/** The page context at `route` for an account with every module and one study track "t1". */
export function pageContextAt(route: string): PageContext {
  const map = buildShelfMap(FULL_ACCESS, study, route);
  return {
    go: vi.fn(),
    ask: vi.fn(),
    askAssistant: vi.fn(),
    target: resolveRoute(route, map),
    study,
    refreshStudy: vi.fn(),
    request: null,
    consumeRequest: vi.fn(),
    compact: false,
  };
}
