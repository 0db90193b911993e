import { BULK_TARGETS, plural, type BoardLabel } from './board-model';
import { DateField } from '../../foundation/dates/date-field';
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
      <LabelSelect label="Adicionar etiqueta aos selecionados" placeholder="+ Label…" labels={labels} busy={busy} onPick={(name) => onAction({ add_label: name })} />
      <LabelSelect label="Remover etiqueta dos selecionados" placeholder="− Label…" labels={labels} busy={busy} onPick={(name) => onAction({ remove_label: name })} />
      <DateField className="board-input" aria-label="Prazo dos selecionados" disabled={busy} value={date} onChange={onDate} />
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

function LabelSelect(props: { label: string; placeholder: string; labels: readonly BoardLabel[]; busy: boolean; onPick(name: string): void }) {
  return (
    <select
      className="board-input"
      aria-label={props.label}
      disabled={props.busy}
      value=""
      onChange={(event) => event.target.value && props.onPick(event.target.value)}
    >
      <option value="">{props.placeholder}</option>
      {props.labels.map((label) => (
        <option key={label.id} value={label.name}>
          {label.name}
        </option>
      ))}
    </select>
  );
}
