import { useId, useRef, type ReactNode } from 'react';
import type { FieldLimitName } from './field-limits';
import { limitState } from './limit-state';
import './limits.css';

export interface FieldLimitView {
  /** Spread on the input or text area: it cannot grow past the limit and names its hint. */
  readonly inputProps: { readonly maxLength?: number; readonly 'aria-describedby'?: string };
  /** The counter and the reason, placed right under the field; empty while far from the limit. */
  readonly hint: ReactNode;
  /** Why sending the value now would be refused; the save button stays off while it is set. */
  readonly problem: string | null;
}

const UNLIMITED: FieldLimitView = { inputProps: {}, hint: null, problem: null };

/** One text box's limit from the shared table: the attribute, the counter near the end, the reason. */
export function useFieldLimit(name: FieldLimitName | undefined, value: string): FieldLimitView {
  const id = useId();
  // A field the person has changed also says why it cannot stay empty; an untouched one stays quiet.
  const first = useRef(value);
  const touched = useRef(false);
  if (value !== first.current) touched.current = true;
  if (!name) return UNLIMITED;
  const state = limitState(name, value);
  const shown = state.shown ?? (touched.current ? state.problem : null);
  const hint = (
    <p id={id} className={shown ? 'ov-limit ov-limit--over' : 'ov-limit'} aria-live="polite">
      {shown && <span>{shown} </span>}
      {state.counter && <span className="ov-limit__count">{state.counter}</span>}
    </p>
  );
  return { inputProps: { maxLength: state.maxLength, 'aria-describedby': id }, hint, problem: state.problem };
}
