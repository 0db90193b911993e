import { huntClock } from './hunt-clock';
import type { HuntFlowPorts } from './hunt-flow-ports';
import type { HuntRecord } from './hunt-record';

/** Discards the hunt's time after a confirmation; the service is told without waiting. */
export async function abortHunt(record: HuntRecord, ports: HuntFlowPorts): Promise<boolean> {
  const elapsed = huntClock(record, ports.now()).elapsedMinutes;
  const confirmed = await ports.dialogs.showConfirm(`Cancelar sessão de foco e descartar ${elapsed}min decorridos?`, {
    destructive: true,
    confirmLabel: 'Cancelar',
    // The default cancel label is also "Cancelar"; two identical buttons with opposite effects invite losing the time.
    cancelLabel: 'Manter sessão',
  });
  if (!confirmed) return false;
  ports.service.abortHunt(record.cardId, record.cardName, record.plannedMinutes, elapsed).catch(() => {
    // The time is discarded either way; the service's own record of the abort is best effort.
  });
  ports.clearRecord(record.sessionId);
  ports.notice('Sessão de foco abortada: o tempo decorrido foi descartado.');
  return true;
}
