import { useEffect, useState, type RefObject } from 'react';

/** The text the user has selected inside `container`, or '' when the selection is elsewhere or empty. */
export function useTextSelection(container: RefObject<HTMLElement | null>): [string, () => void] {
  const [text, setText] = useState('');
  useEffect(() => {
    const onChange = () => {
      const selection = document.getSelection();
      const inside = selection && selection.rangeCount > 0 && container.current?.contains(selection.getRangeAt(0).commonAncestorContainer);
      setText(inside ? selection.toString().replace(/\s+/g, ' ').trim() : '');
    };
    document.addEventListener('selectionchange', onChange);
    return () => document.removeEventListener('selectionchange', onChange);
  }, [container]);
  const clear = () => {
    document.getSelection()?.removeAllRanges();
    setText('');
  };
  return [text, clear];
}
