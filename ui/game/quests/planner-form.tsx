import { DictationField } from '../../foundation/assistant/dictation-field';
import type { PlannerInputs } from './use-recurring-manager';

interface PlannerFormProps {
  inputs: PlannerInputs;
  onInputs: (inputs: PlannerInputs) => void;
  generating: boolean;
  onGenerate: () => void;
  onCancel: () => void;
}

export function PlannerForm({ inputs, onInputs, generating, onGenerate, onCancel }: PlannerFormProps) {
  const days = (text: string) => {
    const value = Math.round(Number(text));
    onInputs({ ...inputs, days: Number.isFinite(value) ? Math.min(365, Math.max(1, value)) : inputs.days });
  };
  return (
    <form
      className="quest-planner"
      onSubmit={(event) => {
        event.preventDefault();
        onGenerate();
      }}
    >
      <DictationField
        singleLine
        value={inputs.goal}
        onChange={(goal) => onInputs({ ...inputs, goal })}
        label="Objetivo"
        placeholder="Objetivo (ex: Estudar Python diariamente)"
      />
      <DictationField
        rows={2}
        value={inputs.context}
        onChange={(context) => onInputs({ ...inputs, context })}
        label="Contexto adicional"
        placeholder="Contexto adicional (opcional)"
      />
      <label className="quest-days">
        <input type="number" min={1} max={365} value={inputs.days} aria-label="Duração em dias" onChange={(event) => days(event.target.value)} />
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
