import type { RefObject } from 'react';
import { DoubtButton } from './doubt-button';
import { useSelectionWatcher } from './selection-watcher';

/** Watches the selection inside `area` and offers "Tirar dúvida" over it; asking clears the selection. */
export function SelectionDoubt({ area, active, onAsk }: { area: RefObject<Element | null>; active: boolean; onAsk(text: string): void }) {
  const { selection, clear } = useSelectionWatcher(area, active);
  if (!selection) return null;
  return (
    <DoubtButton
      box={selection.box}
      onAsk={() => {
        onAsk(selection.text);
        clear();
      }}
    />
  );
}
