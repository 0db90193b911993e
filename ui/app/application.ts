import type { ApplicationParts } from '../foundation/boot/boot';
import { HUD_SLOTS } from './hud-slots';
import { PAGE_REGISTRY } from './page-registry';

/** The application: what fills the shell, and what the focus window shows instead. */
export const APPLICATION: ApplicationParts = {
  composition: { slots: HUD_SLOTS, pages: PAGE_REGISTRY },
  focusWindow: () => import('../game/focus-strip/focus-strip-root'),
};
