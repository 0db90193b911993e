import { Suspense } from 'react';
import { EmptyPanel } from '../components/empty-panel';
import { ModuleGate } from './module-gate';
import { PageErrorBoundary } from './page-error-boundary';
import type { PageContext } from './page-context';
import { useComposition, type PageKey } from './composition';
import type { AccountAccess } from './use-account-access';

/** Pages that keep one instance while the place moves among their shelves and rooms. */
const STAYS_MOUNTED = new Set(['study', 'papers']);

export function pageInstanceKey(context: PageContext): string {
  const place = context.target;
  return STAYS_MOUNTED.has(place.key) ? place.key : (place.shelfKey ?? place.key);
}

/** Renders the page of a place, lazily, with the page context and the props its row adds. */
export function PageSwitch({ context, access, pageKey }: { context: PageContext; access: AccountAccess; pageKey?: PageKey }) {
  const place = context.target;
  const entry = useComposition().pages[pageKey ?? (place.key as PageKey)];
  if (!entry) return null;
  const Page = entry.page;
  const body = Page ? (
    <PageErrorBoundary key={pageKey ?? pageInstanceKey(context)}>
      <Suspense fallback={<p role="status">Montando a estante…</p>}>
        <Page {...context} {...entry.given?.(context, access)} />
      </Suspense>
    </PageErrorBoundary>
  ) : (
    <EmptyPanel title={place.shelf?.title ?? 'Núcleo'} hint="Esta estante ainda está sendo montada." />
  );
  return entry.module ? (
    <ModuleGate module={entry.module} access={access}>
      {body}
    </ModuleGate>
  ) : (
    body
  );
}
