import { clamp, smoothstep } from './vector-math';

export type SlotRole = 'label' | 'shelf' | 'room';

export interface SlotIdentity {
  readonly id: string;
  readonly role: SlotRole;
  /** Corridor index of the slot (mouths: the corridor they open). */
  readonly arm: number;
  readonly index: number;
}

export interface ViewState {
  readonly placeKind: 'home' | 'shelf' | 'room';
  readonly placeSlot: string;
  readonly placeArm: number;
  readonly placeIndex: number;
  readonly panelFormed: boolean;
  /** Running intro and its progress, or null. Standby counts as an intro that never ends. */
  readonly intro: { readonly kind: 'full' | 'short' | 'dive' | 'standby'; readonly t: number } | null;
}

/** How visible a slot should be (0..1) in the current view. */
export function slotTarget(slot: SlotIdentity, view: ViewState): number {
  if (view.intro?.kind === 'standby') return 0;
  if (slot.id === view.placeSlot) {
    if (view.panelFormed) return 0;
    if (view.intro) {
      const hiddenUntil = view.intro.kind === 'dive' ? 0.8 : 0.55;
      if (view.intro.t < hiddenUntil) return 0;
    }
    return 1;
  }
  if (slot.role === 'label') return view.placeKind === 'home' && !view.intro ? 1 : 0;
  if (slot.role === 'shelf' && view.placeKind === 'shelf' && slot.arm === view.placeArm) {
    if (slot.index === view.placeIndex + 1) return 0.4;
    if (slot.index === view.placeIndex + 2) return 0.18;
  }
  return 0;
}

const APPROACH_RATE = 5.5;

/** Eases an alpha towards its target; with motion off it snaps. */
export function approachAlpha(alpha: number, target: number, dtSeconds: number, moving: boolean): number {
  if (!moving) return target;
  const step = APPROACH_RATE * dtSeconds;
  return alpha < target ? Math.min(target, alpha + step) : Math.max(target, alpha - step);
}

/** Slots fade in as they come between 1.6 and 5.8 units in front of the camera. */
export const depthFade = (depth: number): number => smoothstep(1.6, 5.8, depth);

/** Blur in px for a visible slot at `depth` units in front of the camera. */
export function slotBlur(depth: number, sharpRole: boolean): number {
  if (depth <= 0) return 10;
  const spread = Math.abs(depth - 12) / depth;
  const blur = sharpRole ? Math.round(spread * 6 * 4) / 4 : Math.round(spread * 9 * 4) / 4 + 0.75;
  return blur < 0.3 ? 0 : clamp(blur, 0, 10);
}

/** Whether a slot takes pointer and keyboard input. */
export function slotInteractive(role: SlotRole, alpha: number, atHome: boolean, flying: boolean): boolean {
  return role === 'label' && atHome && alpha > 0.5 && !flying;
}
