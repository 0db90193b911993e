import type { ComponentType, ReactNode } from 'react';
import type { Place } from './routes';
import { HuntPill } from '../../game/hunts/hunt-pill';
import { HuntProvider } from '../../game/hunts/hunt-provider';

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

/**
 * The parts of the HUD that other areas fill. Edit this table to plug one in:
 * - huntPill: the hunt pill of the top bar;
 * - commandBar / assistantDrawer: the assistant's entry points;
 * - providers: contexts wrapped around the signed-in shell (outermost first), such as the hunt context.
 */
export const HUD_SLOTS: {
  huntPill: ComponentType | null;
  commandBar: ComponentType<CommandBarProps> | null;
  assistantDrawer: ComponentType<AssistantDrawerProps> | null;
  providers: readonly ComponentType<{ children: ReactNode }>[];
} = {
  huntPill: HuntPill,
  commandBar: null,
  assistantDrawer: null,
  providers: [HuntProvider],
};
