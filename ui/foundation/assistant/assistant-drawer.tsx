import { ArrowUpRight, X } from 'lucide-react';
import { Suspense, useEffect, useRef, type ReactNode } from 'react';
import { restoreFocus } from '../components/modal-focus';
import './assistant.css';

/** The part of the shell's place the drawer's header reads. */
export interface DrawerPlace {
  readonly kind: 'home' | 'shelf' | 'room';
  readonly shelf: { readonly title: string } | null;
}

export interface AssistantDrawerProps {
  readonly open: boolean;
  readonly place: DrawerPlace;
  readonly close: () => void;
  /** Closes and unmounts the drawer and goes to the assistant corridor's conversation. */
  readonly openCorridor: () => void;
  /** The conversation page in its compact form. */
  readonly conversation: ReactNode;
}

const FOCUS_DELAY_MS = 120;

export function drawerHeading(place: DrawerPlace): string {
  const where = place.kind === 'home' || !place.shelf ? 'O NÚCLEO' : place.shelf.title.toUpperCase();
  return `ASSISTENTE · ABERTO SOBRE ${where}`;
}

/**
 * The conversation over the current page. It stays mounted while closed so the conversation
 * keeps its state; closed, it is hidden from assistive technology and takes no focus.
 * Escape is the shell's (it closes the drawer unless a text field holds text).
 */
export function AssistantDrawer({ open, place, close, openCorridor, conversation }: AssistantDrawerProps) {
  const root = useRef<HTMLElement>(null);

  // Open, the focus goes to the message box; closed, back to what opened the drawer (or the page heading).
  useEffect(() => {
    if (!open) return;
    const opener = document.activeElement instanceof HTMLElement ? document.activeElement : null;
    // The conversation may still be loading: look again until its message box is there.
    let tries = 0;
    let timer = 0;
    const focusBox = () => {
      const box = root.current?.querySelector<HTMLElement>('textarea, input[type="text"]');
      if (box) box.focus();
      else if (++tries < 25) timer = window.setTimeout(focusBox, FOCUS_DELAY_MS);
    };
    timer = window.setTimeout(focusBox, FOCUS_DELAY_MS);
    return () => {
      clearTimeout(timer);
      const active = document.activeElement;
      if (!active || active === document.body || root.current?.contains(active)) restoreFocus(opener);
    };
  }, [open]);

  return (
    <aside
      ref={root}
      className="ov-assistant-drawer"
      data-open={open}
      aria-label="Conversa com o assistente"
      aria-hidden={!open}
      inert={!open}
    >
      <header className="ov-assistant-drawer__header">
        <p className="ov-assistant-drawer__title">{drawerHeading(place)}</p>
        <button type="button" className="ov-button" title="Abrir a conversa no corredor do Assistente" onClick={openCorridor}>
          <ArrowUpRight size={16} aria-hidden="true" /> Corredor
        </button>
        <button type="button" className="ov-dictation__button" aria-label="Fechar a conversa" title="Fechar (Esc)" onClick={close}>
          <X size={18} aria-hidden="true" />
        </button>
      </header>
      <div className="ov-assistant-drawer__body">
        <Suspense fallback={<p className="ov-assistant-drawer__loading">Chamando o assistente…</p>}>{conversation}</Suspense>
      </div>
    </aside>
  );
}
