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

export type CardField = keyof CardDraft;
const FIELDS: readonly CardField[] = ['title', 'difficulty', 'desc', 'date'];

const same = (field: CardField, a: CardDraft, b: CardDraft) =>
  field === 'title' ? a.title.trim() === b.title.trim() : a[field] === b[field];

/**
 * An editor's fields and the card as they were when it opened (or when the person last settled a
 * field that changed elsewhere): only what differs from `base` is the person's to send.
 */
export interface EditorDraft {
  base: CardDraft;
  draft: CardDraft;
}

export const openEditor = (card: BoardCard): EditorDraft => ({ base: draftOf(card), draft: draftOf(card) });

/** The fields the person changed since the editor opened. */
export function editedFields({ base, draft }: EditorDraft): CardField[] {
  return FIELDS.filter((field) => !same(field, base, draft));
}

/** Whether closing now would lose something the person typed. */
export const hasUnsavedEdits = (editor: EditorDraft) => editedFields(editor).length > 0;

/** Fields the person changed that were also changed elsewhere, to another value, while the editor was open. */
export function conflictingFields(editor: EditorDraft, live: BoardCard): CardField[] {
  const now = draftOf(live);
  return editedFields(editor).filter((field) => !same(field, editor.base, now) && !same(field, editor.draft, now));
}

/** The person settles a field that changed elsewhere: keep what they wrote, or take the new value. */
export function settleField(editor: EditorDraft, live: BoardCard, field: CardField, keep: 'mine' | 'theirs'): EditorDraft {
  const now = draftOf(live);
  const base = { ...editor.base, [field]: now[field] };
  return keep === 'mine' ? { base, draft: editor.draft } : { base, draft: { ...editor.draft, [field]: now[field] } };
}

/**
 * What a save sends: the fields the person changed, measured against the card as it is now, so a
 * change made elsewhere to another field is never overwritten with the value the editor opened with.
 * A card that still has no difficulty is saved with the default.
 */
export function changesToSend(editor: EditorDraft, live: BoardCard): CardChanges {
  const all = cardChanges(live, editor.draft);
  const edited = new Set(editedFields(editor));
  const changes: CardChanges = {};
  if (edited.has('title') && all.title !== undefined) changes.title = all.title;
  if ((edited.has('difficulty') || live.difficulty == null) && all.difficulty !== undefined) changes.difficulty = all.difficulty;
  if (edited.has('desc') && all.desc !== undefined) changes.desc = all.desc;
  if (edited.has('date')) {
    if (all.due !== undefined) changes.due = all.due;
    if (all.clear_due) changes.clear_due = true;
  }
  return changes;
}

const isCardDraft = (value: unknown): value is CardDraft => {
  const draft = value as Partial<CardDraft> | null;
  return (
    typeof draft === 'object' &&
    draft !== null &&
    typeof draft.title === 'string' &&
    typeof draft.difficulty === 'number' &&
    typeof draft.desc === 'string' &&
    typeof draft.date === 'string'
  );
};

/** A stored editor draft, kept until it is saved or discarded. */
export const EDITOR_DRAFT = {
  accept: (value: unknown): value is EditorDraft =>
    typeof value === 'object' && value !== null && isCardDraft((value as EditorDraft).base) && isCardDraft((value as EditorDraft).draft),
  isEmpty: (editor: EditorDraft) => !hasUnsavedEdits(editor),
};
