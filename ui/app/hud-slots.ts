import { AssistantDrawer } from '../foundation/assistant/assistant-drawer';
import { CommandBar } from '../foundation/assistant/command-bar';
import type { HudSlots } from '../foundation/shell/composition';
import { HuntPill } from '../game/hunts/hunt-pill';
import { HuntProvider } from '../game/hunts/hunt-provider';
import { FirstRunInvitation } from '../study/tracks/first-run-invitation';

/**
 * What fills the HUD. Edit this table to plug one in:
 * - huntPill: the hunt pill of the top bar;
 * - commandBar / assistantDrawer: the assistant's entry points;
 * - overlay: drawn over the page and the HUD, such as the first-run invitation;
 * - providers: contexts wrapped around the signed-in shell (outermost first), such as the hunt context.
 */
export const HUD_SLOTS: HudSlots = {
  huntPill: HuntPill,
  commandBar: CommandBar,
  assistantDrawer: AssistantDrawer,
  overlay: FirstRunInvitation,
  providers: [HuntProvider],
};
