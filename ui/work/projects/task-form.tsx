import { useState } from 'react';
import { DateField } from '../../foundation/dates/date-field';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { FormActions } from './form-actions';
import { splitLabels } from './project-model';

const DIFFICULTIES = [1, 2, 3, 5, 8, 13, 21];

export interface NewTask {
  title: string;
  difficulty: number;
  desc: string;
  due: string | null;
  labels: string[];
}

/** A new task: it is created on the board and linked to the project in one step. */
export function TaskForm({ busy, onSubmit, onCancel }: { busy: boolean; onSubmit(task: NewTask): void; onCancel(): void }) {
  const [title, setTitle] = useState('');
  const [difficulty, setDifficulty] = useState(1);
  const [due, setDue] = useState('');
  const [desc, setDesc] = useState('');
  const [labels, setLabels] = useState('');
  const titleLimit = useFieldLimit('taskTitle', title);
  const descLimit = useFieldLimit('cardDescription', desc);
  const problem = titleLimit.problem ?? descLimit.problem;
  return (
    <form
      className="project-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (busy || problem) return;
        onSubmit({ title: title.trim(), difficulty, desc: desc.trim(), due: due || null, labels: splitLabels(labels) });
      }}
    >
      <label className="project-field">
        <span>Título da tarefa</span>
        <input className="project-input" required value={title} {...titleLimit.inputProps} onChange={(event) => setTitle(event.target.value)} />
      </label>
      {titleLimit.hint}
      <div className="project-form__row">
        <label className="project-field">
          <span>Dificuldade</span>
          <select className="project-input" value={difficulty} onChange={(event) => setDifficulty(Number(event.target.value))}>
            {DIFFICULTIES.map((value) => (
              <option key={value} value={value}>
                {value}
              </option>
            ))}
          </select>
        </label>
        <label className="project-field">
          <span>Prazo (opcional)</span>
          <DateField className="project-input" value={due} onChange={setDue} />
        </label>
      </div>
      <label className="project-field">
        <span>Descrição da tarefa</span>
        <textarea className="project-input" rows={3} value={desc} {...descLimit.inputProps} onChange={(event) => setDesc(event.target.value)} />
      </label>
      {descLimit.hint}
      <label className="project-field">
        <span>Etiquetas separadas por vírgula</span>
        <input className="project-input" placeholder="planejamento, escrita" value={labels} onChange={(event) => setLabels(event.target.value)} />
      </label>
      <FormActions label="Criar tarefa" busyLabel="Criando…" busy={busy} disabled={busy || problem !== null} onCancel={onCancel} />
      <p className="project-note">A tarefa entra no board geral e fica vinculada a este projeto.</p>
    </form>
  );
}
