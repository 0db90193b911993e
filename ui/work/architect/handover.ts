import { readLocalJson, removeLocal } from '../../foundation/session/safe-storage';

export const KICKOFF_KEY = 'arquiteto_hunt_kickoff_v1';

export interface Kickoff {
  cardId: string;
  cardName: string;
  minutes: number;
  url: string;
}

const isObject = (value: unknown): value is Record<string, unknown> => typeof value === 'object' && value !== null;

/**
 * Takes the one-shot request of a focus session: read once and removed. It stands only while the
 * same card's session is still running.
 */
export function takeKickoff(activeCardId: string | null): Kickoff | null {
  const stored = readLocalJson(KICKOFF_KEY, null, isObject);
  if (!stored || typeof stored.cardName !== 'string' || stored.cardName === '') return null;
  removeLocal(KICKOFF_KEY);
  if (activeCardId === null || String(stored.cardId) !== activeCardId) return null;
  return {
    cardId: activeCardId,
    cardName: stored.cardName,
    minutes: Number(stored.minutes) || 0,
    url: typeof stored.url === 'string' ? stored.url : '',
  };
}

export function kickoffMessage(kickoff: Kickoff): string {
  return [
    `SESSÃO GUIADA INICIADA: ${kickoff.minutes} min`,
    `Card: ${kickoff.cardName}`,
    ...(kickoff.url ? [`Fonte: ${kickoff.url}`] : []),
    'Me ajude a estudar nesta sessão.',
  ].join('\n');
}
