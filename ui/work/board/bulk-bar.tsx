import { BULK_TARGETS, plural, type BoardLabel } from './board-model';
import type { BulkPayload } from './board-actions';

interface BulkBarProps {
  count: number;
  labels: readonly BoardLabel[];
  busy: boolean;
  date: string;
  onDate(date: string): void;
  onAction(payload: BulkPayload): void;
  onClear(): void;
}

/** The actions on the selected cards; every control rests while one runs. */
export function BulkBar({ count, labels, busy, date, onDate, onAction, onClear }: BulkBarProps) {
  return (
    <div className="board-bulk" role="region" aria-label="Ações nas tarefas selecionadas">
      <strong>{plural(count, 'tarefa')}</strong>
      <span>Mover:</span>
      {BULK_TARGETS.map((target) => (
        <button key={target} type="button" className="ov-button" disabled={busy} onClick={() => onAction({ move_to: target })}>
          {target}
        </button>
      ))}
      <select
        className="board-input"
        aria-label="Adicionar etiqueta aos selecionados"
        disabled={busy}
        value=""
        onChange={(event) => event.target.value && onAction({ add_label: event.target.value })}
      >
        <option value="">+ Label…</option>
        {labels.map((label) => (
          <option key={label.id} value={label.name}>
            {label.name}
          </option>
        ))}
      </select>
      <select
        className="board-input"
        aria-label="Remover etiqueta dos selecionados"
        disabled={busy}
        value=""
        onChange={(event) => event.target.value && onAction({ remove_label: event.target.value })}
      >
        <option value="">− Label…</option>
        {labels.map((label) => (
          <option key={label.id} value={label.name}>
            {label.name}
          </option>
        ))}
      </select>
      <input className="board-input" type="date" aria-label="Prazo dos selecionados" disabled={busy} value={date} onChange={(event) => onDate(event.target.value)} />
      <button type="button" className="ov-button" disabled={busy || date === ''} onClick={() => onAction({ due: date })}>
        Prazo
      </button>
      <button type="button" className="ov-button" disabled={busy} title="Remover prazo dos selecionados" onClick={() => onAction({ clear_due: true })}>
        sem prazo
      </button>
      <button type="button" className="ov-button ov-button--danger" disabled={busy} onClick={() => onAction({ archive: true })}>
        <span aria-hidden="true">🗄</span> Arquivar
      </button>
      {busy && <span className="ov-spinner" role="status" aria-label="Aplicando ação" />}
      <button type="button" className="board-link" disabled={busy} onClick={onClear}>
        limpar
      </button>
    </div>
  );
}
