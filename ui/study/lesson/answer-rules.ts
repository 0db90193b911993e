import type { StudyQuestion } from '../tracks/study-records';

/** Options read A to D; a fifth and beyond show their number. */
export const optionLetter = (index: number) => (index < 4 ? 'ABCD'[index] : String(index + 1));

export function answerCounts(questions: StudyQuestion[], answers: Record<number, number>) {
  const total = questions.length;
  const valid = questions.filter((question) => !question.disputed).length;
  const answered = questions.filter((question, index) => !question.disputed && answers[index] !== undefined).length;
  const complete = total > 0 && questions.every((question, index) => question.disputed || answers[index] !== undefined);
  return { total, valid, answered, complete };
}

export function submitLabel(counts: ReturnType<typeof answerCounts>, submitting: boolean): string {
  if (submitting) return 'orvel avalia…';
  return counts.complete ? 'Corrigir respostas' : `Responda todas (${counts.answered}/${counts.valid})`;
}

/** One entry per question: the chosen option, or −1 (a disputed question may go unanswered). */
export const answersPayload = (questions: StudyQuestion[], answers: Record<number, number>) => questions.map((_, index) => answers[index] ?? -1);

/** Where "Ir para as questões" lands: the first open question, else the last, else 0. */
export function firstOpenQuestion(questions: StudyQuestion[], answers: Record<number, number>): number {
  const open = questions.findIndex((_, index) => answers[index] === undefined);
  return open >= 0 ? open : Math.max(0, questions.length - 1);
}

export const hintExcerpt = (question: StudyQuestion) =>
  `${question.prompt}\nOpções: ${question.options.map((option, index) => `${optionLetter(index)}) ${option}`).join(' · ')}`;
