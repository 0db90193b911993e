import { useState } from 'react';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { energyCost } from './board-model';
import { DifficultyPicker } from './difficulty-picker';

interface CreateCardFormProps {
  column: string;
  energyNow: number | null;
  /** Resolves true when the card was created. */
  onCreate(title: string, difficulty: number): Promise<boolean>;
}

/** A column's card creation: collapsed to a button until opened; creating spends energy by difficulty. */
export function CreateCardForm({ column, energyNow, onCreate }: CreateCardFormProps) {
  const [open, setOpen] = useState(false);
  const [title, setTitle] = useState('');
  const [difficulty, setDifficulty] = useState(2);
  const [busy, setBusy] = useState(false);
  const cost = energyCost(difficulty);
  const short = energyNow !== null && energyNow < cost;
  const titleLimit = useFieldLimit('cardTitle', title);

  async function create() {
    if (busy || titleLimit.problem) return;
    setBusy(true);
    try {
      if (await onCreate(title.trim(), difficulty)) {
        setTitle('');
        setOpen(false);
      }
    } finally {
      setBusy(false);
    }
  }

  if (!open) {
    return (
      <button type="button" className="board-create__open" onClick={() => setOpen(true)}>
        <span aria-hidden="true">+</span> Card <span className="board-create__note">· custa energia</span>
      </button>
    );
  }
  return (
    <div className="board-create">
      <input
        className="board-input"
        aria-label={`Título da nova tarefa em ${column}`}
        placeholder="Título da tarefa…"
        value={title}
        {...titleLimit.inputProps}
        autoFocus
        onChange={(event) => setTitle(event.target.value)}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            void create();
          } else if (event.key === 'Escape') {
            event.stopPropagation();
            setOpen(false);
          }
        }}
      />
      {titleLimit.hint}
      <DifficultyPicker value={difficulty} onChange={setDifficulty} label="Dificuldade" />
      <p className={`board-create__cost${short ? ' board-tone--bad' : ''}`}>
        <span aria-hidden="true">⚡</span> custo {cost}
        {energyNow !== null && ` / ${energyNow}`}
      </p>
      <div className="board-create__actions">
        <button type="button" className="ov-button" onClick={() => setOpen(false)}>
          Esc
        </button>
        <button type="button" className="ov-button ov-button--primary" disabled={busy || titleLimit.problem !== null} onClick={() => void create()}>
          <span aria-hidden="true">+</span> Criar
        </button>
      </div>
    </div>
  );
}
