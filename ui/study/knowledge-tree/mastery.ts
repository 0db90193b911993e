import type { Concept } from '../tracks/study-records';

export type MasteryClass = 'novo' | 'fraco' | 'meio' | 'forte';

export const MASTERY: Record<MasteryClass, { role: 'neutral' | 'bad' | 'warn' | 'ok'; node: string; legend: string }> = {
  novo: { role: 'neutral', node: 'AINDA NÃO OBSERVADO', legend: 'Ainda não observado' },
  fraco: { role: 'bad', node: 'FRACO · ESTUDE AQUI', legend: 'Fraco · abaixo de 50%' },
  meio: { role: 'warn', node: 'EM CONSOLIDAÇÃO', legend: 'Consolidando · 50–80%' },
  forte: { role: 'ok', node: 'DOMINADO', legend: 'Dominado · 80%+' },
};

export const knowOf = (concept: Pick<Concept, 'p_know'>) => concept.p_know ?? 0;
export const observed = (concept: Pick<Concept, 'opportunities'>) => (concept.opportunities ?? 0) > 0;

export function masteryClass(concept: Pick<Concept, 'p_know' | 'opportunities'>): MasteryClass {
  if (!observed(concept)) return 'novo';
  const know = knowOf(concept);
  if (know < 0.5) return 'fraco';
  return know < 0.8 ? 'meio' : 'forte';
}
