import { MessagesSquare, PanelRightClose, Send } from 'lucide-react';
import type { KeyboardEvent } from 'react';
import { isBlankText, isText, useDraft } from '../drafts/use-draft';
import { DictationField } from './dictation-field';
import type { DictationPlatform } from './dictation-session';
import { useNarrowWindow } from './use-narrow-window';
import './assistant.css';

export interface CommandBarProps {
  /** Hands the typed text to the assistant. */
  readonly ask: (text: string) => void;
  readonly drawerOpen: boolean;
  readonly toggleDrawer: () => void;
  readonly platform?: DictationPlatform;
}

/** The bar at the bottom of every shelf that talks to the assistant. */
export function CommandBar({ ask, drawerOpen, toggleDrawer, platform }: CommandBarProps) {
  const { value: text, set: setText, clear } = useDraft('command-bar', () => '', { accept: isText, isEmpty: isBlankText });
  const narrow = useNarrowWindow(800);
  const empty = text.trim() === '';

  const send = () => {
    if (empty) return;
    ask(text);
    clear('');
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
      event.preventDefault();
      send();
    }
  };
  const toggleName = drawerOpen ? 'Esconder a conversa' : 'Mostrar a conversa';

  return (
    <div className="ov-command-bar">
      <button
        type="button"
        className="ov-dictation__button ov-command-bar__toggle"
        aria-pressed={drawerOpen}
        aria-label={toggleName}
        title={drawerOpen ? 'Esconder a conversa' : 'Mostrar a conversa por cima desta célula'}
        onClick={toggleDrawer}
      >
        {drawerOpen ? <PanelRightClose size={18} aria-hidden="true" /> : <MessagesSquare size={18} aria-hidden="true" />}
      </button>
      <DictationField
        value={text}
        onChange={setText}
        rows={1}
        label="Fale com o assistente"
        placeholder={narrow ? 'Fale com o assistente…' : 'Fale com o assistente: crie, pergunte, planeje…'}
        onKeyDown={onKeyDown}
        inputProps={{ 'data-command-bar-input': true }}
        platform={platform}
      />
      <button
        type="button"
        className="ov-dictation__button"
        aria-label="Enviar ao assistente"
        title="Enviar ao assistente"
        disabled={empty}
        onClick={send}
      >
        <Send size={18} aria-hidden="true" />
      </button>
    </div>
  );
}
