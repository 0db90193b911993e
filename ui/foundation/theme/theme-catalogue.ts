import { readLocal, writeLocal } from '../session/safe-storage';

export const THEME_KEY = 'qz:theme-v1';

export interface Theme {
  id: ThemeId;
  label: string;
  description: string;
  swatch: readonly [string, string, string];
  colorScheme: 'light' | 'dark';
  themeColor: string;
}

export type ThemeId = 'noturno' | 'sistema' | 'calmo' | 'contraste';

export const DEFAULT_THEME: ThemeId = 'noturno';

/** In picker order. */
export const THEMES: readonly Theme[] = [
  {
    id: 'noturno',
    label: 'Noturno',
    description: 'Tema escuro padrão. Fundo azul-acinzentado, um acento.',
    swatch: ['#161826', '#232532', '#9184d9'],
    colorScheme: 'dark',
    themeColor: '#161826',
  },
  {
    id: 'sistema',
    label: 'Sistema',
    description: 'Escuro neutro, quase preto. Acento gelo e dourado nos ranks.',
    swatch: ['#0e1113', '#171b1e', '#6ec1d8'],
    colorScheme: 'dark',
    themeColor: '#0e1113',
  },
  {
    id: 'calmo',
    label: 'Claro Calmo',
    description:
      'Claro, cores suaves e sem brilho forte. Sem animações, sem gradientes. Textos diretos, no mesmo lugar de sempre. Pensado para reduzir carga sensorial (autismo) sem esconder informação (altas habilidades).',
    swatch: ['#f0eee8', '#faf9f5', '#5e7a6a'],
    colorScheme: 'light',
    themeColor: '#f0eee8',
  },
  {
    id: 'contraste',
    label: 'Alto Contraste',
    description: 'Preto, branco e amarelo. Contraste máximo para leitura.',
    swatch: ['#000000', '#111111', '#ffd700'],
    colorScheme: 'dark',
    themeColor: '#000000',
  },
];

export function themeById(id: unknown): Theme {
  return THEMES.find((theme) => theme.id === id) ?? THEMES[0];
}

/** Sets the root attribute, colour scheme and `theme-color`; unknown ids apply the default. */
export function applyTheme(id: unknown): ThemeId {
  const theme = themeById(id);
  const root = document.documentElement;
  root.setAttribute('data-theme', theme.id);
  root.style.colorScheme = theme.colorScheme;
  document.querySelector('meta[name="theme-color"]')?.setAttribute('content', theme.themeColor);
  return theme.id;
}

export function readTheme(): ThemeId {
  return themeById(readLocal(THEME_KEY)).id;
}

export function applyStoredTheme(): ThemeId {
  return applyTheme(readLocal(THEME_KEY));
}

/** Applies and stores the theme; a failing store is ignored. */
export function setTheme(id: unknown): ThemeId {
  const applied = applyTheme(id);
  writeLocal(THEME_KEY, applied);
  return applied;
}
