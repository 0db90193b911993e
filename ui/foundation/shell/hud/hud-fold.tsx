import { Compass as CompassIcon, X } from 'lucide-react';
import { useLayoutEffect, useRef, type KeyboardEvent, type ReactNode } from 'react';

export const HUD_FOLD_ID = 'ov-hud-fold';

/** The compact HUD's button that unfolds the compass, the shelves and the tesseract's controls. */
export function HudFoldToggle({ open, toggle }: { open: boolean; toggle(): void }) {
  return (
    <button
      type="button"
      className="ov-fold-toggle"
      aria-expanded={open}
      aria-controls={HUD_FOLD_ID}
      onClick={toggle}
    >
      {open ? <X size={16} aria-hidden="true" /> : <CompassIcon size={16} aria-hidden="true" />}
      <span>Navegar</span>
    </button>
  );
}

/**
 * What the compact HUD keeps folded; Escape folds it again and returns to the toggle. Unfolded it
 * lies over the page, so the page is inert meanwhile (nothing under the fold can take the focus) and
 * a press on the page folds it again. The page turns inert in the commit that draws the fold, so no
 * frame shows the fold over a page that can still take the focus.
 */
export function HudFold({ close, children }: { close(): void; children: ReactNode }) {
  const latestClose = useRef(close);
  latestClose.current = close;
  useLayoutEffect(() => {
    const page = document.querySelector<HTMLElement>('main.ov-focus');
    if (!page || page.hasAttribute('inert')) return;
    page.setAttribute('inert', '');
    const onPress = (event: PointerEvent) => {
      if (page.contains(event.target as Node)) latestClose.current();
    };
    document.addEventListener('pointerdown', onPress, true);
    return () => {
      page.removeAttribute('inert');
      document.removeEventListener('pointerdown', onPress, true);
    };
  }, []);
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    close();
    document.querySelector<HTMLElement>(`[aria-controls="${HUD_FOLD_ID}"]`)?.focus();
  };
  return (
    <div id={HUD_FOLD_ID} className="ov-hud__fold" role="group" aria-label="Navegação e ajustes" onKeyDown={onKeyDown}>
      {children}
    </div>
  );
}
