import { useId } from 'react';
import { THEMES } from './theme-catalogue';
import { useTheme } from './use-theme';

/** The full theme picker: one radio card per theme with its swatches and description. */
export function ThemeFieldset() {
  const [theme, chooseTheme] = useTheme();
  const name = useId();
  return (
    <fieldset className="theme-fieldset">
      <legend>Tema da interface</legend>
      <p className="theme-fieldset__hint">A troca muda só as cores. Botões, menus e textos ficam no mesmo lugar.</p>
      <div className="theme-fieldset__cards">
        {THEMES.map((option) => (
          <label key={option.id} className="theme-card" data-current={option.id === theme || undefined}>
            <input
              type="radio"
              name={name}
              value={option.id}
              checked={option.id === theme}
              onChange={() => chooseTheme(option.id)}
            />
            <span className="theme-card__swatches" aria-hidden="true">
              {option.swatch.map((colour) => (
                <span key={colour} className="theme-card__swatch" style={{ background: colour }} />
              ))}
            </span>
            <span className="theme-card__label">{option.label}</span>
            <span className="theme-card__description">{option.description}</span>
          </label>
        ))}
      </div>
    </fieldset>
  );
}
