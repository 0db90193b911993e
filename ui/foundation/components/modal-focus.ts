import { useEffect, type RefObject } from 'react';

// Open modals, innermost last. Only the innermost one is usable: everything beside it is inert,
// so neither Tab nor a screen reader's cursor reaches the page behind.
const stack: HTMLElement[] = [];
const madeInert = new Set<HTMLElement>();

const FOCUSABLE =
  'a[href], button:not([disabled]), input:not([disabled]):not([type="hidden"]), select:not([disabled]), textarea:not([disabled]), [tabindex]:not([tabindex="-1"])';

/** Live regions stay outside the inert page, so announcements still reach the listener. */
const isLiveRegion = (element: Element) => element.matches('[role="status"], [role="alert"], [aria-live]');

function applyInert(): void {
  for (const element of madeInert) element.removeAttribute('inert');
  madeInert.clear();
  let node: HTMLElement | null = stack.at(-1) ?? null;
  while (node && node.parentElement) {
    for (const sibling of node.parentElement.children) {
      if (sibling === node || !(sibling instanceof HTMLElement) || sibling.hasAttribute('inert') || isLiveRegion(sibling)) continue;
      sibling.setAttribute('inert', '');
      madeInert.add(sibling);
    }
    node = node.parentElement;
  }
}

/** Makes everything but `element` inert until the returned release is called. */
export function holdModal(element: HTMLElement): () => void {
  stack.push(element);
  applyInert();
  return () => {
    const index = stack.lastIndexOf(element);
    if (index >= 0) stack.splice(index, 1);
    applyInert();
  };
}

function focusable(element: HTMLElement | null): element is HTMLElement {
  return !!element && element.isConnected && !element.closest('[inert]') && !(element as HTMLButtonElement).disabled;
}

/**
 * Puts the focus back after a modal closes: on the control that opened it when it can still take
 * the focus, else on the dialog that held that control, else on the page's heading.
 */
export function restoreFocus(opener: HTMLElement | null): void {
  const candidates = [
    opener,
    opener?.closest<HTMLElement>('[role="dialog"], [role="alertdialog"]') ?? null,
    document.querySelector<HTMLElement>('main [data-focus-target]'),
    document.querySelector<HTMLElement>('[data-focus-target]'),
  ];
  for (const candidate of candidates) {
    if (!focusable(candidate)) continue;
    candidate.focus({ preventScroll: true });
    if (document.activeElement === candidate) return;
  }
}

/** Keeps Tab and Shift+Tab cycling inside `container`. */
export function keepTabInside(event: Pick<KeyboardEvent, 'key' | 'shiftKey' | 'preventDefault'>, container: HTMLElement): void {
  if (event.key !== 'Tab') return;
  const items = [...container.querySelectorAll<HTMLElement>(FOCUSABLE)].filter((el) => !el.closest('[hidden], [inert]'));
  if (items.length === 0) {
    event.preventDefault();
    container.focus();
    return;
  }
  const first = items[0];
  const last = items[items.length - 1];
  const active = document.activeElement;
  if (event.shiftKey && (active === first || active === container)) {
    event.preventDefault();
    last.focus();
  } else if (!event.shiftKey && (active === last || !container.contains(active))) {
    event.preventDefault();
    first.focus();
  }
}

/**
 * A modal's focus for its lifetime: on mount the page behind turns inert and the focus moves into
 * the modal (`initial`, else the modal itself); Tab stays inside; on unmount the focus goes back.
 */
export function useModalFocus(panel: RefObject<HTMLElement | null>, initial?: RefObject<HTMLElement | null>): void {
  useEffect(() => {
    const element = panel.current;
    if (!element) return;
    // A control disabled by what opened this modal has already lost the focus: the modal below takes it back.
    const active = document.activeElement;
    const opener = active instanceof HTMLElement && active !== document.body ? active : (stack.at(-1) ?? null);
    const release = holdModal(element);
    (initial?.current ?? element).focus({ preventScroll: true });
    const onKeyDown = (event: KeyboardEvent) => keepTabInside(event, element);
    element.addEventListener('keydown', onKeyDown);
    return () => {
      element.removeEventListener('keydown', onKeyDown);
      release();
      restoreFocus(opener);
    };
    // The modal's element and its first focus are fixed for its lifetime.
  }, []);
}
