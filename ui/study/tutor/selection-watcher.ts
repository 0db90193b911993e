import { useCallback, useEffect, useState, type RefObject } from 'react';

export const SELECTION_SETTLE_MS = 180;
const MIN_CHARS = 4;

export interface SelectionBox {
  top: number;
  bottom: number;
  left: number;
  width: number;
}

export interface WatchedSelection {
  text: string;
  box: SelectionBox;
}

/** The selection as the watcher counts it: long enough, inside the area, and visible. */
export function readSelection(selection: Selection | null, area: Element | null): WatchedSelection | null {
  if (!selection || !area || selection.isCollapsed || selection.rangeCount === 0) return null;
  const text = selection.toString().trim();
  if (text.length < MIN_CHARS) return null;
  const range = selection.getRangeAt(0);
  if (!area.contains(range.commonAncestorContainer)) return null;
  const rect = range.getBoundingClientRect();
  if (rect.width === 0 && rect.height === 0) return null;
  return { text, box: { top: rect.top, bottom: rect.bottom, left: rect.left, width: rect.width } };
}

/**
 * Watches the text the user selects inside `area` while active. Every selection change and every
 * scroll restarts a short timer, so the button follows only a selection that has settled.
 */
export function useSelectionWatcher(area: RefObject<Element | null>, active: boolean) {
  const [selection, setSelection] = useState<WatchedSelection | null>(null);

  useEffect(() => {
    if (!active) {
      setSelection(null);
      return undefined;
    }
    let timer: ReturnType<typeof setTimeout> | undefined;
    const restart = () => {
      clearTimeout(timer);
      timer = setTimeout(() => setSelection(readSelection(document.getSelection(), area.current)), SELECTION_SETTLE_MS);
    };
    document.addEventListener('selectionchange', restart);
    // Capturing catches the scroll of any element, not only the document's.
    document.addEventListener('scroll', restart, true);
    return () => {
      clearTimeout(timer);
      document.removeEventListener('selectionchange', restart);
      document.removeEventListener('scroll', restart, true);
    };
  }, [area, active]);

  const clear = useCallback(() => {
    document.getSelection()?.removeAllRanges();
    setSelection(null);
  }, []);

  return { selection, clear };
}
