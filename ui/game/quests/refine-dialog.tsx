import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { keepFocusInside } from '../../foundation/components/dialog-view';

interface RefineDialogProps {
  title: string;
  refining: boolean;
  /** Answers true when the suggestions were refined (the dialog then closes). */
  onRefine: (feedback: string) => Promise<boolean>;
  onClose: () => void;
}

export function RefineDialog({ title, refining, onRefine, onClose }: RefineDialogProps) {
  const [feedback, setFeedback] = useState('');
  const panel = useRef<HTMLDivElement>(null);
  const headingId = useId();

  useEffect(() => {
    const previous = document.activeElement as HTMLElement | null;
    panel.current?.querySelector<HTMLElement>('textarea')?.focus();
    return () => previous?.focus?.();
  }, []);

  const close = () => !refining && onClose();
  const submit = async () => {
    if (await onRefine(feedback)) setFeedback('');
  };
  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape') {
      event.stopPropagation();
      close();
    } else if (event.key === 'Tab') keepFocusInside(event, panel.current);
  };

  return (
    <div className="ov-dialog-backdrop" onMouseDown={(event) => event.target === event.currentTarget && close()}>
      <div ref={panel} className="ov-dialog" role="dialog" aria-modal="true" aria-labelledby={headingId} onKeyDown={onKeyDown}>
        <h2 id={headingId} className="ov-dialog__title">[ REFINAR SUGESTÃO ]</h2>
        <p className="quest-card__title">{title}</p>
        <p>Descreva o que você gostaria de ajustar nesta sugestão. orvel vai regenerar as recomendações considerando seu feedback.</p>
        <DictationField
          value={feedback}
          onChange={setFeedback}
          rows={4}
          label="Feedback"
          placeholder="Ex: duração muito longa, dificuldade muito alta, prefiro exercícios práticos..."
          disabled={refining}
          limit="questFeedback"
        />
        <footer className="ov-dialog__actions">
          <button type="button" className="ov-button ov-button--primary" disabled={refining || !feedback} onClick={submit}>
            {refining && <span className="ov-spinner quest-spinner" aria-hidden="true" />}
            Refinar
          </button>
          <button type="button" className="ov-button" disabled={refining} onClick={onClose}>
            Cancelar
          </button>
        </footer>
      </div>
    </div>
  );
}
