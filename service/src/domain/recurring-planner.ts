import { createHash } from 'node:crypto';

// The stand-in for the backend's planner: suggestions are built from the objective alone, so
// the same objective always gives the same suggestions, and only a refinement changes them.

export type Suggestion = {
  title: string;
  description: string;
  recurrence: string;
  objective_per_day: string;
  card_difficulty: number;
  card_name_template: string;
  card_labels: string;
  duration_days: number;
  reward_exp_per_day: number;
  [extra: string]: unknown;
};

type Shape = { suffix: string; recurrence: string; perDay: (goal: string) => string; difficulty: number; label: string };

const SHAPES: Shape[] = [
  { suffix: 'prática diária', recurrence: 'DAILY', perDay: (goal) => `30 minutos de: ${goal}`, difficulty: 2, label: 'rotina' },
  { suffix: 'bloco nos dias úteis', recurrence: 'WEEKDAY', perDay: (goal) => `Uma tarefa concreta de: ${goal}`, difficulty: 3, label: 'foco' },
  { suffix: 'revisão semanal', recurrence: 'WEEKLY', perDay: (goal) => `Revisar o avanço em: ${goal}`, difficulty: 5, label: 'revisão' },
  { suffix: 'marco quinzenal', recurrence: 'BIWEEKLY', perDay: (goal) => `Entregar um marco de: ${goal}`, difficulty: 8, label: 'marco' },
];

const DIFFICULTY_STEPS = [1, 2, 3, 5, 8, 13, 21];
const EXP_PER_DIFFICULTY = 10;

const seedOf = (text: string) => createHash('sha256').update(text.trim().toLowerCase()).digest().readUInt32BE(0);

function suggestionFrom(goal: string, context: string, days: number, shape: Shape): Suggestion {
  const subject = goal.trim();
  const short = subject.length > 40 ? `${subject.slice(0, 39)}…` : subject;
  return {
    title: `${short}: ${shape.suffix}`,
    description: context.trim()
      ? `${shape.suffix[0].toUpperCase()}${shape.suffix.slice(1)} para avançar em "${subject}", considerando: ${context.trim()}`
      : `${shape.suffix[0].toUpperCase()}${shape.suffix.slice(1)} para avançar em "${subject}".`,
    recurrence: shape.recurrence,
    objective_per_day: shape.perDay(subject),
    card_difficulty: shape.difficulty,
    card_name_template: `${short} · ${shape.label}`,
    card_labels: shape.label,
    duration_days: days,
    reward_exp_per_day: shape.difficulty * EXP_PER_DIFFICULTY,
  };
}

/** Three suggestions for an objective; which three depends only on the objective's text. */
export function suggestRecurring(goal: string, context: string, days: number): Suggestion[] {
  const start = seedOf(goal) % SHAPES.length;
  return [0, 1, 2].map((offset) => suggestionFrom(goal, context, days, SHAPES[(start + offset) % SHAPES.length]));
}

const stepDifficulty = (difficulty: number, by: number) => {
  const index = DIFFICULTY_STEPS.indexOf(difficulty);
  const from = index < 0 ? 1 : index;
  return DIFFICULTY_STEPS[Math.max(0, Math.min(DIFFICULTY_STEPS.length - 1, from + by))];
};

const mentions = (text: string, words: string[]) => words.some((word) => text.includes(word));

/** Rewrites every previous suggestion by what the feedback asks; anything the backend added stays. */
export function refineRecurring(previous: Suggestion[], feedback: string): Suggestion[] {
  const asked = feedback.normalize('NFD').replace(/\p{M}/gu, '').toLowerCase();
  return previous.map((suggestion) => {
    let days = suggestion.duration_days;
    if (mentions(asked, ['longa', 'longo', 'menos dias', 'curta demais'])) days = Math.max(7, Math.round(days / 2));
    else if (mentions(asked, ['curta', 'curto', 'mais dias'])) days = Math.min(365, days * 2);
    let difficulty = suggestion.card_difficulty;
    if (mentions(asked, ['dificil', 'dificuldade', 'pesad'])) difficulty = stepDifficulty(difficulty, -1);
    else if (mentions(asked, ['facil', 'leve'])) difficulty = stepDifficulty(difficulty, 1);
    const practical = mentions(asked, ['pratic', 'exercicio']);
    return {
      ...suggestion,
      description: `${suggestion.description} Ajuste: ${feedback.trim()}`,
      objective_per_day:
        practical && !suggestion.objective_per_day.startsWith('Exercício prático')
          ? `Exercício prático — ${suggestion.objective_per_day}`
          : suggestion.objective_per_day,
      card_difficulty: difficulty,
      reward_exp_per_day: difficulty * EXP_PER_DIFFICULTY,
      duration_days: days,
    };
  });
}
