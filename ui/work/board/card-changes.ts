import { saoPauloDate, type BoardCard } from './board-model';

export interface CardDraft {
  title: string;
  difficulty: number;
  desc: string;
  /** Year-month-day, or "" for no deadline. */
  date: string;
}

export interface CardChanges {
  title?: string;
  difficulty?: number;
  desc?: string;
  due?: string;
  clear_due?: true;
}

export const DEFAULT_DIFFICULTY = 2;

export function draftOf(card: BoardCard): CardDraft {
  return { title: card.title, difficulty: card.difficulty ?? DEFAULT_DIFFICULTY, desc: card.desc ?? '', date: saoPauloDate(card.due) };
}

/** Only what differs from the card; a card without a difficulty is saved with the default. */
export function cardChanges(card: BoardCard, draft: CardDraft): CardChanges {
  const changes: CardChanges = {};
  const title = draft.title.trim();
  if (title !== card.title) changes.title = title;
  if (draft.difficulty !== card.difficulty) changes.difficulty = draft.difficulty;
  if (draft.desc !== (card.desc ?? '')) changes.desc = draft.desc;
  if (draft.date !== saoPauloDate(card.due)) {
    if (draft.date) changes.due = draft.date;
    else changes.clear_due = true;
  }
  return changes;
}

/** Whether closing now would lose something the person typed (the default difficulty alone is not an edit). */
export function hasUnsavedEdits(card: BoardCard, draft: CardDraft): boolean {
  const { difficulty, ...rest } = cardChanges(card, draft);
  return Object.keys(rest).length > 0 || (difficulty !== undefined && difficulty !== (card.difficulty ?? DEFAULT_DIFFICULTY));
}
