export interface QuizQuestion {
  q: string;
  options: string[];
  answer: number;
  explanation: string | null;
}

export interface Flashcard {
  front: string;
  back: string;
}

const asRecord = (value: unknown): Record<string, unknown> =>
  value !== null && typeof value === 'object' && !Array.isArray(value) ? (value as Record<string, unknown>) : {};
const asText = (value: unknown): string => (typeof value === 'string' ? value : typeof value === 'number' ? String(value) : '');
const asList = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** Quiz questions from the widget's JSON; questions without options are left out. */
export function readQuiz(data: unknown): QuizQuestion[] {
  return asList(asRecord(data).questions).flatMap((raw) => {
    const question = asRecord(raw);
    const options = asList(question.options).map(asText);
    if (options.length === 0) return [];
    const explanation = asText(question.explanation);
    return [{ q: asText(question.q), options, answer: Number(question.answer), explanation: explanation || null }];
  });
}

export function readFlashcards(data: unknown): Flashcard[] {
  return asList(asRecord(data).cards).map((raw) => {
    const card = asRecord(raw);
    return { front: asText(card.front), back: asText(card.back) };
  });
}
