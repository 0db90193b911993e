/** Elements over which a press is not a drag of the view. */
const INTERACTIVE = 'a, button, input, textarea, select, label, summary, [contenteditable], [role="dialog"], dialog, [data-tesseract-slot], [data-hud]';
/** Elements that own the wheel (maps, drawing canvases, dialogs). */
const WHEEL_OWNERS = 'canvas:not(.tesseract-canvas):not(.tesseract-effects), [data-wheel-owner], [role="dialog"], dialog';

/** A press on the scene itself, not on a slot, the HUD, a panel or a control. */
export function isEmptySpace(target: EventTarget | null, container: HTMLElement): boolean {
  if (!(target instanceof Element) || !container.contains(target)) return false;
  if (target.closest(INTERACTIVE)) return false;
  const layer = target.closest('.tesseract-focus-layer');
  return !layer || target === layer;
}

export function ownsWheel(target: EventTarget | null, container: HTMLElement): boolean {
  if (!(target instanceof Element)) return false;
  const owner = target.closest(WHEEL_OWNERS);
  return !!owner && container.contains(owner);
}

/** True when an element between the target and the container can still scroll that way (+1 down, −1 up). */
export function scrollableInDirection(target: EventTarget | null, container: HTMLElement, direction: number): boolean {
  for (let el = target instanceof Element ? target : null; el && el !== container; el = el.parentElement) {
    if (el.scrollHeight <= el.clientHeight + 1) continue;
    const overflow = getComputedStyle(el).overflowY;
    if (overflow !== 'auto' && overflow !== 'scroll') continue;
    if (direction > 0 ? el.scrollTop + el.clientHeight < el.scrollHeight - 1 : el.scrollTop > 0) return true;
  }
  return false;
}
