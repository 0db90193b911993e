import type { Concept, StudyLesson } from '../tracks/study-records';
import { levelLabel } from '../tracks/study-rules';
import type { AnswerResult, ConceptDelta, DisputeAnswer } from './lesson-types';

export const OUTCOMES: Record<string, { role: 'ok' | 'warn' | 'gold' | 'bad'; kicker: string; title: string; extra: string }> = {
  LEVEL_UP: { role: 'ok', kicker: '[ NÍVEL ACIMA ]', title: 'A régua subiu.', extra: ' A próxima lição será mais dura.' },
  HOLD: { role: 'warn', kicker: '[ NÍVEL MANTIDO ]', title: 'Consolide antes de subir.', extra: ' 80% sobe o nível.' },
  HOLD_CAP: { role: 'gold', kicker: '[ NO LIMITE DA ESCALA ]', title: 'No teto da régua.', extra: '' },
  LEVEL_DOWN: { role: 'bad', kicker: '[ orvel RECUA ]', title: 'Reconstruindo a base.', extra: ' A próxima lição volta um degrau para firmar o que sustenta este.' },
};
export const outcomeOf = (result: AnswerResult) => OUTCOMES[result.outcome ?? ''] ?? OUTCOMES.HOLD;

export function levelLine(result: AnswerResult, labels: Record<string, string>): string {
  const label = result.level_label || levelLabel(labels, result.level_after);
  const level =
    result.level_before === undefined || result.level_before === result.level_after
      ? `Nível ${result.level_after}/10: ${label}.`
      : `Nível ${result.level_before} → ${result.level_after}/10: ${label}.`;
  return level + outcomeOf(result).extra;
}

/** The score shown; a missing one counts as 0 of the lesson's questions. */
export function scoreOf(result: AnswerResult): { correct: number; total: number; percent: number } {
  const correct = result.score?.correct ?? 0;
  const total = result.score?.total ?? result.lesson?.questions?.length ?? 0;
  return { correct, total, percent: total === 0 ? 0 : Math.round((correct / total) * 100) };
}

/** Mastery moves of at least half a point, the largest six first. */
export function conceptDeltas(before: Concept[], after: Concept[]): ConceptDelta[] | null {
  const old = new Map(before.map((concept) => [concept.name, concept.p_know ?? 0]));
  const deltas = after
    .filter((concept) => old.has(concept.name))
    .map((concept) => ({ name: concept.name, before: old.get(concept.name)!, after: concept.p_know ?? 0 }))
    .filter((delta) => Math.abs(delta.after - delta.before) >= 0.005)
    .sort((a, b) => Math.abs(b.after - b.before) - Math.abs(a.after - a.before))
    .slice(0, 6);
  return deltas.length > 0 ? deltas : null;
}

/** A past lesson's result, rebuilt from what the lesson itself keeps. */
export function rebuiltResult(lesson: StudyLesson, labels: Record<string, string>): AnswerResult {
  const after = lesson.level_after ?? lesson.level;
  return {
    lesson,
    score: { correct: lesson.score_correct ?? 0, total: lesson.score_total ?? 0 },
    outcome: lesson.outcome ?? 'HOLD',
    level_before: lesson.level,
    level_after: after,
    level_label: levelLabel(labels, after),
  };
}

export function disputeNotice(answer: DisputeAnswer): string {
  const score = `${answer.score?.correct ?? 0}/${answer.score?.total ?? 0}`;
  if (answer.level_moved) {
    return `Questão anulada. Placar refeito: ${score}: nível ${answer.level_after}/10.${answer.exp_extra ? ` +${answer.exp_extra} pontos de acerto.` : ''}`;
  }
  return `Questão anulada e placar refeito (${score}). O nível não voltou atrás porque outra lição já correu depois desta.`;
}

export function nextStepLine(result: AnswerResult, waiting: number | null): string {
  if (waiting !== null && waiting > 0) return `Já há ${waiting} lição(ões) desta trilha gerada(s) esperando.`;
  return result.outcome === 'LEVEL_UP'
    ? `Amanhã às 7h: nova lição no nível ${result.level_after}.`
    : `Amanhã às 7h: nova lição no nível ${result.level_after}, com outros exemplos.`;
}
