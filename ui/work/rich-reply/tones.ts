/** Colour roles; the style sheet maps each to the theme's variables. */
export type Tone = 'accent' | 'ok' | 'warning' | 'bad' | 'gold' | 'info' | 'magic' | 'neutral';

/** Progress fill by the bar's label; experience keeps the accent gradient. */
export function progressTone(label: string): Tone | 'accent-gradient' {
  const l = label.toLowerCase();
  if (l.includes('exp')) return 'accent-gradient';
  if (l.includes('mp')) return 'magic';
  if (l.includes('stamina') || /\bst\b/.test(l)) return 'gold';
  if (l.includes('hp') || l.includes('vida')) return 'bad';
  return 'accent-gradient';
}

const EVENT_TONES: Readonly<Record<string, Tone>> = {
  CARD: 'info',
  QUEST: 'gold',
  MISSION: 'magic',
  SHADOW: 'magic',
  EXP: 'ok',
  LEVEL: 'ok',
  POMODORO: 'accent',
  PENALTY: 'bad',
  STAMINA: 'warning',
};

/** Tone of an event log type such as "QUEST.DONE", by the part before the dot. */
export function eventTone(type: string): Tone {
  const family = type.split('.')[0];
  return Object.hasOwn(EVENT_TONES, family) ? EVENT_TONES[family] : 'neutral';
}

const DIFFICULTY_TONES: Readonly<Record<number, Tone>> = { 1: 'ok', 2: 'info', 3: 'accent', 5: 'warning', 8: 'warning', 13: 'bad', 21: 'magic' };

export function difficultyTone(difficulty: number): Tone {
  return DIFFICULTY_TONES[difficulty] ?? 'neutral';
}
