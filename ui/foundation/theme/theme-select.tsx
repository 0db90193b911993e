import { useId } from 'react';
import { THEMES, type ThemeId } from './theme-catalogue';
import { useTheme } from './use-theme';

/** The compact theme picker of the account menu. */
export function ThemeSelect() {
  const [theme, chooseTheme] = useTheme();
  const id = useId();
  return (
    <div className="theme-select">
      <label htmlFor={id}>Tema da interface</label>
      <select id={id} value={theme} onChange={(event) => chooseTheme(event.target.value as ThemeId)}>
        {THEMES.map((option) => (
          <option key={option.id} value={option.id}>
            {option.label}
          </option>
        ))}
      </select>
    </div>
  );
}
