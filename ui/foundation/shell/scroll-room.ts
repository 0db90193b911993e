/** Whether `from` or one of its ancestors (up to `boundary`) can still scroll vertically that way. */
export function canScrollFurther(from: Element | null, direction: 1 | -1, boundary: Element | null = null): boolean {
  for (let el = from; el && el !== boundary; el = el.parentElement) {
    if (!(el instanceof HTMLElement)) continue;
    const overflow = getComputedStyle(el).overflowY;
    if (overflow !== 'auto' && overflow !== 'scroll') continue;
    if (el.scrollHeight <= el.clientHeight) continue;
    if (direction > 0 ? el.scrollTop + el.clientHeight < el.scrollHeight - 1 : el.scrollTop > 0) return true;
  }
  return false;
}

/** Elements that keep the wheel and swipes for themselves. */
export const OWNS_WHEEL = 'canvas, [data-owns-wheel], [role="dialog"], [role="alertdialog"], [aria-modal="true"]';
