import { useEffect, useRef } from 'react';
import type { CorridorId } from '../tesseract/corridors';
import { keyAction } from './navigation-keys';
import type { Place } from './routes';
import { scrollableInDirection } from '../tesseract/pointer-targets';
import { isFormControl, isTextField, textFieldHasText } from './text-field';

export const FOCUS_TARGET = '[data-focus-target]';

export interface ShellKeyActions {
  focusAssistant(): void;
  closeDrawer(): void;
  back(): void;
  home(): void;
  corridor(id: CorridorId): void;
  step(direction: 1 | -1): void;
}

/** Keyboard navigation, listening after the page so a page that handled a key keeps it. */
export function useShellKeys(enabled: boolean, place: Place | null, drawerOpen: boolean, actions: ShellKeyActions): void {
  const state = useRef({ place, drawerOpen, actions });
  state.current = { place, drawerOpen, actions };

  useEffect(() => {
    if (!enabled) return;
    const onKeyDown = (event: KeyboardEvent) => {
      const { place: current, drawerOpen: drawer, actions: act } = state.current;
      if (!current || document.querySelector('[aria-modal="true"]')) return;
      const active = document.activeElement;
      const field = isTextField(active) ? active : null;
      const action = keyAction(
        {
          key: event.key,
          ctrl: event.ctrlKey,
          meta: event.metaKey,
          alt: event.altKey,
          shift: event.shiftKey,
          inTextField: field !== null,
          textFieldHasText: field !== null && textFieldHasText(field),
          inFormControl: isFormControl(active),
          focusOnBodyOrHeading: !active || active === document.body || active.matches(FOCUS_TARGET),
          canScroll: (direction) =>
            active !== document.body && scrollableInDirection(active, document.documentElement, direction),
        },
        current,
        drawer,
      );
      if (!action) return;
      // A page or widget that handled the key keeps it; only the assistant's keys always reach the shell.
      if (action.type !== 'focus-assistant' && event.defaultPrevented) return;
      event.preventDefault();
      switch (action.type) {
        case 'focus-assistant':
          return act.focusAssistant();
        case 'leave-field':
          return field?.blur();
        case 'close-drawer':
          return act.closeDrawer();
        case 'back':
          return act.back();
        case 'home':
          return act.home();
        case 'corridor':
          return act.corridor(action.id);
        case 'step':
          return act.step(action.direction);
      }
    };
    window.addEventListener('keydown', onKeyDown);
    return () => window.removeEventListener('keydown', onKeyDown);
  }, [enabled]);
}
