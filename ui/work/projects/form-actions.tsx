/** A project form's submit and cancel buttons; the submit label turns to `busyLabel` while it runs. */
export function FormActions(props: { label: string; busyLabel: string; busy: boolean; disabled: boolean; onCancel(): void }) {
  return (
    <div className="project-form__actions">
      <button type="submit" className="ov-button ov-button--primary" disabled={props.disabled}>
        {props.busy ? props.busyLabel : props.label}
      </button>
      <button type="button" className="ov-button" onClick={props.onCancel}>
        Cancelar
      </button>
    </div>
  );
}
