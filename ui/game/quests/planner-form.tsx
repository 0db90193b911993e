import { useState } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';
import type { PlannerInputs } from './use-recurring-manager';

interface PlannerFormProps {
  inputs: PlannerInputs;
  onInputs: (inputs: PlannerInputs) => void;
  generating: boolean;
  /** Sends the inputs as they stand once the days field is settled. */
  onGenerate: (inputs: PlannerInputs) => void;
  onCancel: () => void;
}

export function PlannerForm({ inputs, onInputs, generating, onGenerate, onCancel }: PlannerFormProps) {
  // The days are typed freely and settled (whole, 1 to 365, else the last good value) when the
  // field is left or the form is sent: settling on each keystroke turned a cleared "90" into "1".
  const [daysText, setDaysText] = useState(String(inputs.days));
  const settled = (): PlannerInputs => {
    const value = Math.round(Number(daysText));
    const days = daysText.trim() !== '' && Number.isFinite(value) ? Math.min(365, Math.max(1, value)) : inputs.days;
    setDaysText(String(days));
    return days === inputs.days ? inputs : { ...inputs, days };
  };
  const settle = () => {
    const next = settled();
    if (next !== inputs) onInputs(next);
    return next;
  };
  return (
    <form
      className="quest-planner"
      onSubmit={(event) => {
        event.preventDefault();
        onGenerate(settle());
      }}
    >
      <DictationField
        singleLine
        value={inputs.goal}
        onChange={(goal) => onInputs({ ...inputs, goal })}
        label="Objetivo"
        placeholder="Objetivo (ex: Estudar Python diariamente)"
        limit="questGoal"
      />
      <DictationField
        rows={2}
        value={inputs.context}
        onChange={(context) => onInputs({ ...inputs, context })}
        label="Contexto adicional"
        placeholder="Contexto adicional (opcional)"
        limit="questContext"
      />
      <label className="quest-days">
        <input
          type="number"
          min={1}
          max={365}
          value={daysText}
          aria-label="Duração em dias"
          onChange={(event) => setDaysText(event.target.value)}
          onBlur={settle}
        />
        <span>dias</span>
      </label>
      <div className="quest-actions">
        <button type="submit" className="ov-button ov-button--primary" disabled={generating} aria-busy={generating}>
          {generating && <span className="ov-spinner quest-spinner" aria-hidden="true" />}
          Gerar
        </button>
        <button type="button" className="ov-button" onClick={onCancel}>
          Cancelar
        </button>
      </div>
    </form>
  );
}
