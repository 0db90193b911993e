import { fsrs, generatorParameters, type Card, type Grade } from 'ts-fsrs';

// Items come back after whole days: the review screen works by day, so the scheduler's same-day
// learning steps are off, and so is its random spread (the same answers always give the same day).
const scheduler = fsrs(generatorParameters({ enable_fuzz: false, enable_short_term: false }));

/** What the review table keeps of the scheduler's card. */
export type CardState = {
  due_at: string;
  stability: number;
  difficulty: number;
  scheduled_days: number;
  learning_steps: number;
  reps: number;
  lapses: number;
  state: number;
  last_review: string | null;
};

/** The grades of the review screen: 1 "Errei", 2 "Difícil", 3 "Bom", 4 "Fácil". */
export const NOTAS = [1, 2, 3, 4] as const;
export type Nota = (typeof NOTAS)[number];
/** A grade of 3 or more means the item came back to mind. */
export const remembered = (nota: Nota) => nota >= 3;

/** The card's columns in table order, for statements that write them. */
export const cardColumns = (card: CardState) =>
  [card.due_at, card.stability, card.difficulty, card.scheduled_days, card.learning_steps, card.reps, card.lapses, card.state, card.last_review] as const;

export function newCardState(now: Date): CardState {
  return {
    due_at: now.toISOString(),
    stability: 0,
    difficulty: 0,
    scheduled_days: 0,
    learning_steps: 0,
    reps: 0,
    lapses: 0,
    state: 0,
    last_review: null,
  };
}

/** The card after one answer graded `nota` at `now`; `scheduled_days` is the whole number of days until it comes back (at least 1). */
export function nextCardState(current: CardState, nota: Nota, now: Date): CardState {
  const card: Card = {
    due: new Date(current.due_at),
    stability: current.stability,
    difficulty: current.difficulty,
    elapsed_days: 0,
    scheduled_days: current.scheduled_days,
    learning_steps: current.learning_steps,
    reps: current.reps,
    lapses: current.lapses,
    state: current.state,
    last_review: current.last_review ? new Date(current.last_review) : undefined,
  };
  const next = scheduler.next(card, now, nota as Grade).card;
  return {
    due_at: next.due.toISOString(),
    stability: next.stability,
    difficulty: next.difficulty,
    scheduled_days: Math.max(1, next.scheduled_days),
    learning_steps: next.learning_steps,
    reps: next.reps,
    lapses: next.lapses,
    state: next.state,
    last_review: now.toISOString(),
  };
}
