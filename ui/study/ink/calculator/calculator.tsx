import { useState } from 'react';
import type { AngleUnit } from './calc-expression';
import { calcFooter, evaluateState, INITIAL_CALC, KEYPAD, pressKey } from './calc-keys';

/** The scientific calculator panel inside the ink sheet. */
export function Calculator() {
  const [state, setState] = useState(INITIAL_CALC);
  const [unit, setUnit] = useState<AngleUnit>('deg');
  return (
    <section className="ink-calc" aria-label="Calculadora científica">
      <h2 className="ink-calc__title">Calculadora científica</h2>
      <input
        className="ink-calc__field"
        value={state.expression}
        placeholder="0"
        aria-label="Expressão"
        onChange={(event) => setState({ ...state, expression: event.target.value, fresh: false, error: '' })}
        onKeyDown={(event) => {
          if (event.key === 'Enter') {
            event.preventDefault();
            setState(evaluateState(state, unit));
          } else if (event.key === 'Escape') {
            // Escape clears the expression here; it does not close the sheet.
            event.stopPropagation();
            event.preventDefault();
            setState({ ...state, expression: '', fresh: false, error: '' });
          }
        }}
      />
      {state.error && (
        <p className="ink-calc__error" role="alert">
          {state.error}
        </p>
      )}
      <div className="ink-calc__units" role="group" aria-label="Unidade dos ângulos">
        <button type="button" className="ov-button" aria-pressed={unit === 'deg'} onClick={() => setUnit('deg')}>
          Graus
        </button>
        <button type="button" className="ov-button" aria-pressed={unit === 'rad'} onClick={() => setUnit('rad')}>
          Rad
        </button>
      </div>
      <div className="ink-calc__keys">
        {KEYPAD.flat().map(({ key, wide }) => (
          <button
            key={key}
            type="button"
            className={`ov-button ink-calc__key${wide ? ' ink-calc__key--wide' : ''}`}
            onClick={() => setState((current) => pressKey(current, key, unit))}
          >
            {key}
          </button>
        ))}
      </div>
      <p className="ink-calc__footer">{calcFooter(state, unit)}</p>
    </section>
  );
}
