import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { messageOr } from '../../foundation/errors/error-message';
import type { Suggestion } from './quest-records';

export interface PlannerInputs {
  goal: string;
  context: string;
  days: number;
}

/**
 * The recurring manager's actions and state: the planner's suggestions and its inputs (kept for
 * refining), approvals, status changes and deletions, and the one error line they all report to.
 * `reload` reads the recurring quests again; it rejects with the error to show.
 */
export function useRecurringManager(reload: () => Promise<void>) {
  const [inputs, setInputs] = useState<PlannerInputs>({ goal: '', context: '', days: 90 });
  const [suggestions, setSuggestions] = useState<Suggestion[]>([]);
  const [generating, setGenerating] = useState(false);
  const [refining, setRefining] = useState(false);
  const [approving, setApproving] = useState<Suggestion | null>(null);
  const [error, setError] = useState('');
  const mounted = useRef(true);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);
  const ifMounted = <A extends unknown[]>(set: (...args: A) => void) => (...args: A) => mounted.current && set(...args);

  /** Answers true when suggestions arrived (the form then closes). */
  const generate = async (sent: PlannerInputs = inputs): Promise<boolean> => {
    if (!sent.goal.trim()) {
      setError('Digite um objetivo');
      return false;
    }
    setError('');
    setGenerating(true);
    try {
      const answer = await api.suggestRecurringQuests<{ suggestions?: Suggestion[] }>(sent.goal, sent.context, sent.days);
      ifMounted(setSuggestions)(Array.isArray(answer?.suggestions) ? answer.suggestions : []);
      return true;
    } catch (failure) {
      ifMounted(setError)(messageOr(failure, 'Falha ao gerar sugestões'));
      return false;
    } finally {
      ifMounted(setGenerating)(false);
    }
  };

  /** Sends every suggestion on screen with the feedback; answers true when the new ones replaced them. */
  const refine = async (feedback: string): Promise<boolean> => {
    if (!feedback.trim()) {
      setError('Digite um feedback');
      return false;
    }
    setError('');
    setRefining(true);
    try {
      const answer = await api.refineRecurringQuests<{ suggestions?: Suggestion[] }>(
        inputs.goal, inputs.context, inputs.days, suggestions, feedback,
      );
      ifMounted(setSuggestions)(Array.isArray(answer?.suggestions) ? answer.suggestions : []);
      return true;
    } catch (failure) {
      ifMounted(setError)(messageOr(failure, 'Falha ao refinar sugestões'));
      return false;
    } finally {
      ifMounted(setRefining)(false);
    }
  };

  const approve = async (suggestion: Suggestion) => {
    setError('');
    setApproving(suggestion);
    try {
      await api.createRecurringQuest(suggestion);
      ifMounted(setSuggestions)((list) => list.filter((item) => item !== suggestion));
      await reload().catch((failure: unknown) => ifMounted(setError)(messageOr(failure, 'Falha ao carregar metas')));
    } catch (failure) {
      ifMounted(setError)(messageOr(failure, 'Falha ao criar meta'));
    } finally {
      ifMounted(setApproving)(null);
    }
  };

  const discard = (suggestion: Suggestion) => setSuggestions((list) => list.filter((item) => item !== suggestion));

  // Status changes and deletions leave an earlier error in place until they fail themselves.
  const change = async (send: () => Promise<unknown>, fallback: string) => {
    try {
      await send();
    } catch (failure) {
      ifMounted(setError)(messageOr(failure, fallback));
      return;
    }
    await reload().catch((failure: unknown) => ifMounted(setError)(messageOr(failure, fallback)));
  };
  const setStatus = (id: string, status: string) => change(() => api.updateRecurringQuest(id, { status }), 'Falha ao atualizar');
  const remove = (id: string) => change(() => api.deleteRecurringQuest(id), 'Falha ao deletar');

  return {
    inputs, setInputs, suggestions, generating, refining, approving, error, setError,
    generate, refine, approve, discard, setStatus, remove,
  };
}

export type RecurringManager = ReturnType<typeof useRecurringManager>;
