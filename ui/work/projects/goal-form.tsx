import { useState } from 'react';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { FormActions } from './form-actions';
import { minutesText, rewardPreview } from './project-model';

/** A focus goal: an absolute project total in the future, paid once when crossed. */
export function GoalForm({ total, busy, onSubmit, onCancel }: { total: number | null; busy: boolean; onSubmit(goal: { title: string; target_minutes: number }): void; onCancel(): void }) {
  const [title, setTitle] = useState('');
  const [target, setTarget] = useState('');
  const titleLimit = useFieldLimit('goalTitle', title);
  const rounded = target.trim() === '' ? null : Math.round(Number(target));
  const valid = rounded !== null && Number.isFinite(rounded);
  const tooLow = valid && total !== null && rounded! <= total;
  const canSubmit = !busy && titleLimit.problem === null && valid && total !== null && rounded! > total;
  return (
    <form
      className="project-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (canSubmit) onSubmit({ title: title.trim(), target_minutes: rounded! });
      }}
    >
      <label className="project-field">
        <span>Título da meta</span>
        <input className="project-input" required value={title} {...titleLimit.inputProps} onChange={(event) => setTitle(event.target.value)} />
      </label>
      {titleLimit.hint}
      <label className="project-field">
        <span>Alvo absoluto futuro em minutos</span>
        <input
          className="project-input"
          type="number"
          step={1}
          min={total !== null ? total + 1 : 1}
          value={target}
          onChange={(event) => setTarget(event.target.value)}
        />
      </label>
      <p className="project-note">
        O alvo considera o total absoluto do projeto{total !== null && `, atualmente ${minutesText(total)}`}. A recompensa vale uma única vez ao cruzar a meta.
      </p>
      {tooLow && (
        <p className="project-alert" role="alert">
          O alvo precisa ser maior que o total atual de {minutesText(total)}. Assim, a recompensa considera somente minutos futuros.
        </p>
      )}
      {valid && total !== null && rounded! > total && (
        <p className="project-note">Prévia informativa: +{rewardPreview(rounded!, total)} pontos. O servidor calcula e confirma o valor final.</p>
      )}
      <FormActions label="Criar meta" busyLabel="Criando…" busy={busy} disabled={!canSubmit} onCancel={onCancel} />
    </form>
  );
}
