import { isTextField } from './text-field';
import { FOCUS_TARGET } from './use-shell-keys';

/** How long an arrival waits before it moves the focus, and for a lazily loaded page to render its heading. */
export const HEADING_FOCUS_DELAY_MS = 80;
const HEADING_WAIT_MS = 4000;
const HEADING_POLL_MS = 50;

/**
 * True when the person is using the HUD or the drawer: typing in one of their fields, or in the
 * account menu they opened, which closes as soon as the focus leaves it.
 */
function personIsUsingTheHud(active: Element | null): boolean {
  if (!active?.closest('.ov-hud, .ov-drawer-slot')) return false;
  return isTextField(active) || active.closest('.ov-account')?.querySelector('[aria-expanded="true"]') != null;
}

/**
 * Focuses the page heading unless the person is using the HUD or the drawer, or the focus is already
 * on a control of the page the heading heads (a person who reached it before the arrival's delay
 * ran out, or the page's own opening field); false when there is no heading yet.
 */
export function focusHeading(): boolean {
  const active = document.activeElement;
  if (personIsUsingTheHud(active)) return true;
  const heading = document.querySelector<HTMLElement>(`.ov-focus ${FOCUS_TARGET}, ${FOCUS_TARGET}`);
  if (heading && active && active !== heading && heading.closest('.ov-cell')?.contains(active)) return true;
  heading?.focus({ preventScroll: true });
  return heading !== null;
}

/** Focuses the heading once the page has rendered it; a page still loading gets a few seconds. */
export function focusHeadingWhenShown(): () => void {
  let timer = 0;
  const deadline = Date.now() + HEADING_WAIT_MS;
  const attempt = () => {
    if (!focusHeading() && Date.now() < deadline) timer = window.setTimeout(attempt, HEADING_POLL_MS);
  };
  timer = window.setTimeout(attempt, HEADING_FOCUS_DELAY_MS);
  return () => clearTimeout(timer);
}
