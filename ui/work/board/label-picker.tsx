import { useId, useState } from 'react';
import { FIELD_LIMITS } from '../../foundation/limits/field-limits';
import type { BoardLabel } from './board-model';
import { labelOptions } from './label-match';

interface LabelPickerProps {
  boardLabels: readonly BoardLabel[];
  onCard: readonly BoardLabel[];
  /** Resolves false when adding failed; the query is then kept. */
  onPick(name: string): Promise<boolean>;
  onOpen(): void;
}

/** A combobox over the board's labels, offering to create the typed one when no label has that name. */
export function LabelPicker({ boardLabels, onCard, onPick, onOpen }: LabelPickerProps) {
  const listId = useId();
  const [query, setQuery] = useState('');
  const [open, setOpen] = useState(false);
  const [active, setActive] = useState(0);
  const [busy, setBusy] = useState(false);
  const options = labelOptions(boardLabels, onCard, query);
  const optionId = (index: number) => `${listId}-${index}`;

  async function pick(index: number) {
    const option = options[index];
    if (!option || busy) return;
    setBusy(true);
    try {
      if (await onPick(option.name)) {
        setQuery('');
        setOpen(false);
        setActive(0);
      }
    } finally {
      setBusy(false);
    }
  }

  return (
    <div className="board-picker" onBlur={(event) => !event.currentTarget.contains(event.relatedTarget as Node | null) && setOpen(false)}>
      <input
        className="board-input"
        role="combobox"
        aria-label="Buscar ou criar etiqueta"
        aria-expanded={open}
        aria-controls={listId}
        aria-autocomplete="list"
        aria-activedescendant={open && options[active] ? optionId(active) : undefined}
        placeholder="Nova etiqueta…"
        maxLength={FIELD_LIMITS.cardLabel.max}
        value={query}
        disabled={busy}
        onFocus={() => {
          setOpen(true);
          onOpen();
        }}
        onChange={(event) => {
          setQuery(event.target.value);
          setOpen(true);
          setActive(0);
        }}
        onKeyDown={(event) => {
          if (event.nativeEvent.isComposing) return;
          if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
            event.preventDefault();
            setOpen(true);
            const step = event.key === 'ArrowDown' ? 1 : -1;
            setActive((index) => Math.max(0, Math.min(options.length - 1, index + step)));
          } else if (event.key === 'Escape' && open) {
            event.stopPropagation();
            setOpen(false);
          } else if (event.key === 'Enter' && open) {
            event.preventDefault();
            void pick(active);
          }
        }}
      />
      {open && (
        <ul id={listId} role="listbox" aria-label="Etiquetas disponíveis" className="board-picker__list">
          {options.length === 0 && (
            <li role="option" aria-selected="false" aria-disabled="true" className="board-picker__empty">
              Nenhuma etiqueta disponível.
            </li>
          )}
          {options.map((option, index) => (
            <li
              key={`${option.kind}:${option.name}`}
              id={optionId(index)}
              role="option"
              aria-selected={index === active}
              className="board-picker__option"
              onMouseDown={(event) => event.preventDefault()}
              onClick={() => void pick(index)}
            >
              {option.kind === 'create' ? `Criar “${option.name}”` : option.name}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
