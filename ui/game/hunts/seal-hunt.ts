import { errorMessage } from '../../foundation/errors/error-message';
import { huntClock } from './hunt-clock';
import type { HuntFlowPorts } from './hunt-flow-ports';
import { sessionChanged } from './hunt-flow-ports';
import { fallbackSessionId, type HuntRecord } from './hunt-record';
import { mergeMessages, projectMessages, projectSyncError, type CompletionResponse } from './project-messages';

/** A hunt left open longer than this was most likely forgotten; more is never logged. */
export const MAX_LOGGED_MINUTES = 240;

export type SealOutcome = 'sealed' | 'cancelled' | 'failed';

/**
 * Logs the hunt's time on its card. The first try stores what it will log in the record,
 * so a retry after a failure sends the same minutes under the same session id. Run it inside
 * the flow gate.
 */
export async function sealHunt(record: HuntRecord, ports: HuntFlowPorts): Promise<SealOutcome> {
  const { dialogs, service } = ports;
  const sessionId = record.sessionId || fallbackSessionId(record.startedAt);
  const pending = record.sealAttempt?.sessionId === sessionId ? record.sealAttempt : undefined;
  let minutes: number;
  if (pending) {
    minutes = pending.minutesToLog;
  } else {
    const elapsed = huntClock(record, ports.now()).elapsedMinutes;
    if (elapsed > MAX_LOGGED_MINUTES) {
      const confirmed = await dialogs.showConfirm(
        `Sessão de foco esteve aberta por ${Math.floor(elapsed / 60)}h ${elapsed % 60}min: provavelmente esquecida. Vou registrar 4h (máximo razoável). Continuar?`,
        { confirmLabel: 'Registrar 4h' },
      );
      if (!confirmed) return 'cancelled';
    }
    minutes = Math.min(MAX_LOGGED_MINUTES, elapsed);
    ports.saveRecord({ ...record, sealAttempt: { sessionId, minutesToLog: minutes } });
  }

  const complete = async () => (await service.completeHunt(record.cardId, minutes, false, sessionId)) as CompletionResponse;
  const fail = async (error: unknown): Promise<SealOutcome> => {
    if (!sessionChanged(error)) await dialogs.showAlert(`Falha ao registrar o tempo da sessão: ${errorMessage(error)}`);
    return 'failed';
  };

  let response: CompletionResponse;
  try {
    response = await complete();
  } catch (error) {
    return await fail(error);
  }
  let messages = projectMessages(response);
  ports.clearRecord(sessionId);

  let syncError = projectSyncError(response);
  let synchronisedOnRetry = false;
  if (syncError) {
    const retry = await dialogs.showConfirm(
      `Selado: +${minutes}min gravados no board, mas o projeto não sincronizou: ${syncError}`,
      { confirmLabel: 'Tentar sincronizar projeto', cancelLabel: 'Agora não' },
    );
    if (retry) {
      try {
        const again = await complete();
        messages = mergeMessages(messages, projectMessages(again));
        syncError = projectSyncError(again);
        synchronisedOnRetry = !syncError;
      } catch (error) {
        syncError = errorMessage(error);
      }
    }
    if (syncError) await dialogs.showAlert(`O tempo foi gravado no board, mas o projeto não sincronizou: ${syncError}`);
  }

  const moveToDone = await dialogs.showConfirm(
    `Selado: +${minutes}min registrados na tarefa. Concluir a tarefa também (mover para Done)?`,
    { confirmLabel: 'Concluir tarefa' },
  );
  if (moveToDone) {
    try {
      await service.moveBoardCard(record.cardId, 'Done');
    } catch (error) {
      return await fail(error);
    }
  }

  const notice = [minutes > 0 ? `Sessão de foco encerrada. +${minutes}min registrados na tarefa.` : 'Sessão de foco encerrada.'];
  if (synchronisedOnRetry) notice.push('Projeto sincronizado.');
  else if (syncError) notice.push(`Projeto não sincronizado: ${syncError}`);
  ports.notice([...notice, ...messages].join(' '));
  return 'sealed';
}
