import { firstProblem } from '../../foundation/limits/limit-state';
// The notes page's pure rules: categories, tags, ordering, the card's excerpt and the saved form.

export interface Note {
  id: string;
  title: string;
  content: string;
  tags: string[];
  category: string;
  pinned: boolean;
  created_at?: string;
  updated_at?: string;
}

export interface TagCount {
  name: string;
  count: number;
}

export type Tone = 'gold' | 'info' | 'accent' | 'ok' | 'neutral';

/** Category key → filter chip label (plural) and dot colour; this order is the chips' order. */
export const NOTE_CATEGORY_META: Readonly<Record<string, { label: string; tone?: Tone; colour?: string }>> = {
  ideia: { label: 'Ideias', tone: 'gold' },
  lembrete: { label: 'Lembretes', colour: 'oklch(0.8 0.13 55)' },
  reuniao: { label: 'Reuniões', tone: 'info' },
  reflexao: { label: 'Reflexões', tone: 'accent' },
  referencia: { label: 'Referências', tone: 'ok' },
  diario: { label: 'Diário', colour: 'oklch(0.8 0.12 165)' },
  geral: { label: 'Geral', tone: 'neutral' },
};

/** The composer's and editor's selector, singular labels in their own order. */
export const CATEGORY_CHOICES: readonly [string, string][] = [
  ['ideia', 'Ideia'],
  ['reflexao', 'Reflexão'],
  ['lembrete', 'Lembrete'],
  ['reuniao', 'Reunião'],
  ['referencia', 'Referência'],
  ['diario', 'Diário'],
  ['geral', 'Geral'],
];

export const DEFAULT_CATEGORY = 'geral';
export const EXCERPT_LENGTH = 240;

/** Unknown categories show as "Geral". */
export function categoryOf(note: Pick<Note, 'category'>): string {
  return note.category in NOTE_CATEGORY_META ? note.category : DEFAULT_CATEGORY;
}

/** The dot's CSS colour: a theme tone or the category's own colour. */
export function categoryColour(key: string): string {
  const meta = NOTE_CATEGORY_META[key] ?? NOTE_CATEGORY_META[DEFAULT_CATEGORY];
  if (meta.colour) return meta.colour;
  const variable = { gold: '--gold', info: '--info', accent: '--color-accent', ok: '--ok', neutral: '--color-text-muted' }[meta.tone!];
  return `var(${variable})`;
}

/** "a, ,b ," → ["a", "b"]. */
export function parseTags(text: string): string[] {
  return text
    .split(',')
    .map((part) => part.trim())
    .filter((part) => part !== '');
}

/** Pinned first, each group in the order received. */
export function orderNotes<T extends Pick<Note, 'pinned'>>(notes: readonly T[]): T[] {
  return [...notes.filter((note) => note.pinned), ...notes.filter((note) => !note.pinned)];
}

export function excerpt(content: string): string {
  return content.length > EXCERPT_LENGTH ? `${content.slice(0, EXCERPT_LENGTH)}…` : content;
}

export interface NoteDraft {
  title: string;
  content: string;
  tagsText: string;
  category: string;
  pinned: boolean;
}

export const EMPTY_DRAFT: NoteDraft = { title: '', content: '', tagsText: '', category: DEFAULT_CATEGORY, pinned: false };

export function draftOf(note: Note): NoteDraft {
  return { title: note.title, content: note.content, tagsText: note.tags.join(', '), category: categoryOf(note), pinned: note.pinned };
}

/** A stored value that is a whole note draft. */
export function isNoteDraft(value: unknown): value is NoteDraft {
  if (typeof value !== 'object' || value === null) return false;
  const draft = value as Record<string, unknown>;
  return ['title', 'content', 'tagsText', 'category'].every((field) => typeof draft[field] === 'string') && typeof draft.pinned === 'boolean';
}

export const draftIsBlank = (draft: NoteDraft) => draft.title.trim() === '' && draft.content.trim() === '';

/** Why the service would refuse the draft, said before it is sent; null when it may go. */
export const draftProblem = (draft: NoteDraft) => firstProblem([['noteTitle', draft.title], ['noteContent', draft.content]]);

/** What a save sends. */
export function notePayload(draft: NoteDraft) {
  return {
    title: draft.title.trim() || 'Sem título',
    content: draft.content.trim(),
    tags: parseTags(draft.tagsText),
    category: draft.category,
    pinned: draft.pinned,
  };
}

export interface NotesQuery {
  q: string;
  tag: string;
  category: string;
}

export const notesCacheName = ({ q, tag, category }: NotesQuery) => `notes:${q}|${tag}|${category}`;

/** Two-digit day and short month, e.g. "05 de mar.". */
export function shortDate(iso?: string): string {
  const date = iso ? new Date(iso) : null;
  if (!date || Number.isNaN(date.getTime())) return '';
  return date.toLocaleDateString('pt-BR', { day: '2-digit', month: 'short' });
}

export function fullDate(iso?: string): string {
  const date = iso ? new Date(iso) : null;
  if (!date || Number.isNaN(date.getTime())) return '—';
  return date.toLocaleDateString('pt-BR');
}
