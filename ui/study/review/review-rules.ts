// The spaced review's rules: what the service sends, the session tally and the texts built from them.

export type ReviewKind = 'quiz' | 'flashcard_fact' | 'flashcard_relation';

export interface ReviewItem {
  id: string | number;
  kind?: string;
  track_id?: string | number | null;
  bloom?: string | null;
  lapses?: number;
  payload?: { front?: string; back?: string; hint?: string; prompt?: string; options?: string[] };
}

export interface DueList {
  items?: ReviewItem[];
  total?: number;
  due_today?: number;
  exp_remaining?: number;
}

export interface ReviewAnswer {
  correct?: boolean;
  nota?: number;
  exp_awarded?: number;
  intervalo_dias?: number;
  item?: { payload?: { answer_index?: number; explanation?: string } };
}

export interface Tally {
  reviewed: number;
  remembered: number;
  points: number;
}
export const EMPTY_TALLY: Tally = { reviewed: 0, remembered: 0, points: 0 };

/** Anything that is not a known flashcard is shown and answered as a quiz. */
export const isFlashcard = (item: ReviewItem) => item.kind === 'flashcard_fact' || item.kind === 'flashcard_relation';

export const KIND_NAMES: Record<ReviewKind, string> = { quiz: 'exercício', flashcard_fact: 'fato', flashcard_relation: 'relação' };
export const kindName = (item: ReviewItem) => (isFlashcard(item) ? KIND_NAMES[item.kind as ReviewKind] : KIND_NAMES.quiz);

export const GRADES = [
  { nota: 1, label: 'Errei', hint: 'não veio', role: 'bad' },
  { nota: 2, label: 'Difícil', hint: 'veio com esforço', role: 'warn' },
  { nota: 3, label: 'Bom', hint: 'lembrei', role: 'accent' },
  { nota: 4, label: 'Fácil', hint: 'imediato', role: 'ok' },
] as const;

/** The tally after one answer: a flashcard counts as remembered from a grade of 3 up. */
export function countAnswer(tally: Tally, item: ReviewItem, answer: ReviewAnswer): Tally {
  const remembered = answer.correct === true || (isFlashcard(item) && (answer.nota ?? 0) >= 3);
  return { reviewed: tally.reviewed + 1, remembered: tally.remembered + (remembered ? 1 : 0), points: tally.points + (answer.exp_awarded ?? 0) };
}

/** Points still to earn today; unknown stays unknown, and it never goes below zero. */
export function remainingAfter(expRemaining: number | undefined, awarded: number | undefined): number | undefined {
  if (expRemaining === undefined || !awarded || awarded <= 0) return expRemaining;
  return Math.max(0, expRemaining - awarded);
}

export function intervalText(days: number): string {
  if (days <= 1) return 'amanhã';
  if (days < 30) return `em ${days} dias`;
  const months = Math.round(days / 30);
  return months === 1 ? `em ${months} mês` : `em ${months} meses`;
}

export const rememberedShare = (tally: Tally) => (tally.reviewed === 0 ? 0 : Math.round((tally.remembered / tally.reviewed) * 100));

export function finishedLine(tally: Tally): string {
  const points = tally.points > 0 ? ` · +${tally.points} pontos` : '';
  return `${tally.reviewed} item(ns) revisado(s) · ${rememberedShare(tally)}% recuperado(s)${points}`;
}

export function capFooter(expRemaining: number): string {
  return `+1 pontos por item · ${
    expRemaining > 0 ? `restam ${expRemaining} de pontos de revisão hoje` : 'teto diário de pontos de revisão atingido: a memória segue sendo agendada'
  }`;
}

export function emptyLine(total: number | undefined): string {
  return (total ?? 0) > 0
    ? `${total} item(ns) na sua memória de longo prazo: o Sistema traz cada um de volta na véspera do esquecimento.`
    : 'Erros das lições e flashcards que você salvar de dúvidas entram na revisão.';
}
