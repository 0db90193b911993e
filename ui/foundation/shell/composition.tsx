import { createContext, useContext, type ComponentType, type ReactNode } from 'react';
import type { AssistantDrawerProps } from '../assistant/assistant-drawer';
import type { CommandBarProps } from '../assistant/command-bar';
import type { AccountAccess } from './use-account-access';
import type { PageContext } from './page-context';

export type PageKey =
  | 'game'
  | 'board'
  | 'architect'
  | 'wishes'
  | 'routines'
  | 'study'
  | 'projects'
  | 'papers'
  | 'analytics'
  | 'memories'
  | 'admin'
  | 'integrations'
  | 'journey'
  | 'notes';

/** A page component (made with `lazyPage`) gets the whole page context plus the props its row adds. */
type AnyPage = ComponentType<any>;

export interface PageEntry {
  /** The lazily loaded page; null until the page is built (an empty panel names the shelf). */
  page: AnyPage | null;
  /** Props this page takes beyond the page context. */
  given?: (context: PageContext, access: AccountAccess) => Record<string, unknown>;
  /** Starts the page's first reads before it shows, when a restored session opens the window on it. */
  prefetch?: () => void;
  /** Pages behind an account module. */
  module?: 'study' | 'projects';
}

/** Which page renders for which shelf. */
export type PageRegistry = Readonly<Record<PageKey, PageEntry>>;

export interface OverlayProps {
  go(route: string): void;
  refreshStudy(): Promise<void>;
}

/** The parts of the HUD that the features fill; an empty slot renders nothing. */
export interface HudSlots {
  huntPill: ComponentType | null;
  commandBar: ComponentType<CommandBarProps> | null;
  assistantDrawer: ComponentType<AssistantDrawerProps> | null;
  overlay: ComponentType<OverlayProps> | null;
  /** Contexts wrapped around the signed-in shell, outermost first. */
  providers: readonly ComponentType<{ children: ReactNode }>[];
}

/** What the application puts into the shell: the HUD's slots and the page of each shelf. */
export interface Composition {
  slots: HudSlots;
  /** A shelf missing here renders nothing. */
  pages: Partial<PageRegistry>;
}

/** The bare shell: no slot filled, every shelf still being built. */
export const EMPTY_COMPOSITION: Composition = {
  slots: { huntPill: null, commandBar: null, assistantDrawer: null, overlay: null, providers: [] },
  pages: {},
};

const CompositionContext = createContext<Composition>(EMPTY_COMPOSITION);

export const CompositionProvider = CompositionContext.Provider;

export function useComposition(): Composition {
  return useContext(CompositionContext);
}
