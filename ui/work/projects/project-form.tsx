import { useState } from 'react';
import { useFieldLimit } from '../../foundation/limits/use-field-limit';
import { FormActions } from './form-actions';

interface ProjectFormProps {
  initial?: { name: string; description: string };
  submitLabel: string;
  busyLabel: string;
  busy: boolean;
  onSubmit(values: { name: string; description: string }): void;
  onCancel(): void;
}

/** Name and description of a project, for creating or editing it. */
export function ProjectForm({ initial, submitLabel, busyLabel, busy, onSubmit, onCancel }: ProjectFormProps) {
  const [name, setName] = useState(initial?.name ?? '');
  const [description, setDescription] = useState(initial?.description ?? '');
  const nameLimit = useFieldLimit('projectName', name);
  const descriptionLimit = useFieldLimit('projectDescription', description);
  const problem = nameLimit.problem ?? descriptionLimit.problem;
  return (
    <form
      className="project-form"
      onSubmit={(event) => {
        event.preventDefault();
        if (!busy && !problem) onSubmit({ name: name.trim(), description: description.trim() });
      }}
    >
      <label className="project-field">
        <span>Nome do projeto</span>
        <input className="project-input" required value={name} {...nameLimit.inputProps} onChange={(event) => setName(event.target.value)} />
      </label>
      {nameLimit.hint}
      <label className="project-field">
        <span>Descrição do projeto</span>
        <textarea className="project-input" rows={3} value={description} {...descriptionLimit.inputProps} onChange={(event) => setDescription(event.target.value)} />
      </label>
      {descriptionLimit.hint}
      <FormActions label={submitLabel} busyLabel={busyLabel} busy={busy} disabled={busy || problem !== null} onCancel={onCancel} />
    </form>
  );
}
