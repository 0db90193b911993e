import type { ComponentType, ReactNode } from 'react';
import type { Place } from './routes';
import { HuntPill } from '../../game/hunts/hunt-pill';
import { HuntProvider } from '../../game/hunts/hunt-provider';
import { CommandBar } from '../assistant/command-bar';
import { AssistantDrawer } from '../assistant/assistant-drawer';

export interface CommandBarProps {
  ask(text: string): void;
  drawerOpen: boolean;
  toggleDrawer(): void;
}

export interface AssistantDrawerProps {
  open: boolean;
  place: Place;
  close(): void;
  /** Closes and unmounts the drawer and goes to the assistant corridor's conversation. */
  openCorridor(): void;
  /** The conversation page in its compact form, ready to render. */
  conversation: ReactNode;
}

export interface OverlayProps {
  go(route: string): void;
  refreshStudy(): Promise<void>;
}

/**
 * The parts of the HUD that other areas fill. Edit this table to plug one in:
 * - huntPill: the hunt pill of the top bar;
 * - commandBar / assistantDrawer: the assistant's entry points;
 * - overlay: drawn over the page and the HUD, such as the first-run invitation;
 * - providers: contexts wrapped around the signed-in shell (outermost first), such as the hunt context.
 */
export const HUD_SLOTS: {
  huntPill: ComponentType | null;
  commandBar: ComponentType<CommandBarProps> | null;
  assistantDrawer: ComponentType<AssistantDrawerProps> | null;
  overlay: ComponentType<OverlayProps> | null;
  providers: readonly ComponentType<{ children: ReactNode }>[];
} = {
  huntPill: HuntPill,
  commandBar: CommandBar,
  assistantDrawer: AssistantDrawer,
  overlay: null,
  providers: [HuntProvider],
};
