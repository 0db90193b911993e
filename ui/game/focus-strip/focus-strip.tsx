import { Check, Crosshair, X } from 'lucide-react';
import type { MouseEvent } from 'react';
import { cardDisplayName } from '../hunts/card-name';
import { huntClock } from '../hunts/hunt-clock';
import type { HuntRecord } from '../hunts/hunt-record';

export type StripAction = 'open' | 'seal' | 'abort' | 'hide';

interface FocusStripProps {
  record: HuntRecord | null;
  now: number;
  busy: boolean;
  onAction: (action: StripAction) => void;
  /** Pressing anywhere but a button moves the window. */
  onDragStart: () => void;
}

function dragFromBackground(onDragStart: () => void) {
  return (event: MouseEvent<HTMLDivElement>) => {
    if (event.button !== 0 || (event.target as Element).closest('button')) return;
    event.preventDefault();
    onDragStart();
  };
}

export function FocusStrip({ record, now, busy, onAction, onDragStart }: FocusStripProps) {
  const clock = record ? huntClock(record, now) : null;
  const name = record ? cardDisplayName(record.cardName) : '';
  const state = !clock ? 'FOCO' : clock.expired ? 'EXPIROU' : 'FOCO';
  // One status region in every state, holding only the state's word: it speaks when the hunt expires or
  // ends, not at every tick of the clock, and it wraps no button.
  const status = (
    <span role="status" className={record ? 'focus-strip__label' : 'focus-strip__empty'}>
      {record ? state : 'Sem sessão de foco em curso'}
    </span>
  );
  if (!record || !clock) {
    return (
      <div className="focus-strip" role="group" aria-label="Sem sessão de foco" onMouseDown={dragFromBackground(onDragStart)}>
        {status}
        <button type="button" className="focus-strip__round" title="Fechar" aria-label="Fechar" onClick={() => onAction('hide')}>
          <X size={15} aria-hidden="true" />
        </button>
      </div>
    );
  }
  return (
    <div
      className={clock.expired ? 'focus-strip focus-strip--expired' : 'focus-strip'}
      role="group"
      aria-label={`Sessão de foco: ${name}, ${clock.text}`}
      onMouseDown={dragFromBackground(onDragStart)}
    >
      <Crosshair
        size={15}
        className="focus-strip__icon"
        aria-hidden="true"
        fill={clock.expired ? 'none' : 'currentColor'}
      />
      {status}
      <button
        type="button"
        className="focus-strip__name"
        title="Abrir o orvel nesta sessão"
        disabled={busy}
        onClick={() => onAction('open')}
      >
        {name}
      </button>
      <span className="focus-strip__clock">{clock.text}</span>
      <button
        type="button"
        className="focus-strip__seal"
        title="Registrar o tempo desta sessão na tarefa"
        disabled={busy}
        onClick={() => onAction('seal')}
      >
        <Check size={14} aria-hidden="true" /> Registrar
      </button>
      <button
        type="button"
        className="focus-strip__round"
        title="Cancelar a sessão (descarta o tempo)"
        aria-label="Cancelar a sessão de foco"
        disabled={busy}
        onClick={() => onAction('abort')}
      >
        <X size={15} aria-hidden="true" />
      </button>
      <span className="focus-strip__progress" aria-hidden="true">
        <span style={{ width: `${clock.expired ? 100 : clock.progress}%` }} />
      </span>
    </div>
  );
}
