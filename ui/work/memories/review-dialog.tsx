import { useState } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { ModalFrame } from '../../foundation/components/modal-frame';
import { limitState } from '../../foundation/limits/limit-state';

interface ReviewDialogProps {
  initialText: string;
  busy: boolean;
  /** The page's error line: shown here after a confirmation failed, since the dialog covers it. */
  error: string | null;
  /** Sends the text; true when it went through (the dialog then closes). */
  onConfirm: (text: string) => Promise<boolean>;
  onClose: () => void;
}

/** The person's own words for a claim, a record or a new preference. */
export function ReviewDialog({ initialText, busy, error, onConfirm, onClose }: ReviewDialogProps) {
  const [text, setText] = useState(initialText);
  const [refused, setRefused] = useState(false);
  const ready = !busy && limitState('memoryCorrection', text.trim()).problem === null;
  const confirm = async () => {
    if (!ready) return;
    setRefused(false);
    if (await onConfirm(text.trim())) onClose();
    else setRefused(true);
  };
  return (
    <ModalFrame label="Revisar registro" className="review-dialog ov-controls" onDismiss={onClose}>
      <header className="review-dialog__header">
        <h2>Como você descreveria isso?</h2>
        <button type="button" className="ov-button" aria-label="Fechar revisão" onClick={onClose}>
          ×
        </button>
      </header>
      <DictationField value={text} onChange={setText} rows={5} label="Sua preferência ou correção" disabled={busy} limit="memoryCorrection" inputProps={{ 'data-autofocus': true }} />
      <p className="review-dialog__note">Revise o texto. Ao confirmar, ele será registrado como informação sua.</p>
      {refused && error && (
        <p className="review-dialog__error" role="alert">
          {error}
        </p>
      )}
      <button type="button" className="ov-button ov-button--primary" disabled={!ready} onClick={() => void confirm()}>
        Confirmar registro
      </button>
    </ModalFrame>
  );
}
