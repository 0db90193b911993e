import type { KeyboardEvent } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { isBlankText, isText, useDraft } from '../../foundation/drafts/use-draft';
import type { ReadAloud } from './use-read-aloud';
import { VoiceSwitch } from './voice-controls';

interface ComposerProps {
  running: boolean;
  speechEnabled: boolean;
  speech: ReadAloud;
  /** Answers whether the text was sent (then the field empties). */
  onSend(text: string): boolean;
  onStop(): void;
}

const rowsFor = (text: string) => Math.min(4, Math.max(1, text.split('\n').length));

/** The input: dictation field, voice switch, and "Enviar" or, during a run, "Parar". */
export function Composer({ running, speechEnabled, speech, onSend, onStop }: ComposerProps) {
  const { value: draft, set: setDraft, clear } = useDraft('assistant', () => '', { accept: isText, isEmpty: isBlankText });
  const send = () => {
    if (onSend(draft)) clear('');
  };
  const onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter' && !event.shiftKey && !event.nativeEvent.isComposing) {
      event.preventDefault();
      send();
    }
  };
  return (
    <div className="architect-composer">
      <DictationField
        value={draft}
        onChange={setDraft}
        rows={rowsFor(draft)}
        label="Escreva sua mensagem"
        placeholder="Escreva sua mensagem…"
        onKeyDown={onKeyDown}
        className="architect-composer__field"
        inputProps={{ 'data-assistant-input': true }}
      />
      {speechEnabled && <VoiceSwitch speech={speech} place="input" />}
      {running ? (
        <button type="button" className="ov-button ov-button--danger" onClick={onStop}>
          Parar
        </button>
      ) : (
        <button type="button" className="ov-button ov-button--primary" disabled={draft.trim() === ''} onClick={send}>
          Enviar
        </button>
      )}
    </div>
  );
}
