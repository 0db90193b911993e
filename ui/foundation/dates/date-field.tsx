import { useState, type InputHTMLAttributes } from 'react';
import { brToIso, isoToBr, maskBrDate } from './br-date';

type Passed = Omit<InputHTMLAttributes<HTMLInputElement>, 'value' | 'onChange' | 'type'>;

export interface DateFieldProps extends Passed {
  /** YYYY-MM-DD, or "" for no date. */
  readonly value: string;
  readonly onChange: (iso: string) => void;
}

/**
 * A date box written day first whatever the engine's own locale (native date inputs follow the
 * browser's, not the page's); empty, it shows only the format. An unfinished date is taken back to
 * the last whole one when the box is left, so what it shows is what will be saved.
 */
export function DateField({ value, onChange, onBlur, ...rest }: DateFieldProps) {
  const [text, setText] = useState(() => isoToBr(value));
  const [shown, setShown] = useState(value);
  if (value !== shown) {
    setShown(value);
    if (brToIso(text) !== value) setText(isoToBr(value));
  }
  const whole = brToIso(text);
  return (
    <input
      {...rest}
      type="text"
      inputMode="numeric"
      autoComplete="off"
      placeholder="dd/mm/aaaa"
      maxLength={10}
      value={text}
      aria-invalid={whole === null || undefined}
      onChange={(event) => {
        const next = maskBrDate(event.target.value);
        setText(next);
        const iso = brToIso(next);
        if (iso !== null && iso !== value) onChange(iso);
      }}
      onBlur={(event) => {
        if (whole === null) setText(isoToBr(value));
        onBlur?.(event);
      }}
    />
  );
}
