import { errorMessage } from '../../foundation/errors/error-message';
import { huntClock } from './hunt-clock';
import type { HuntFlowPorts } from './hunt-flow-ports';
import { sessionChanged } from './hunt-flow-ports';
import { firstWebAddress, newSessionId, type HuntRecord } from './hunt-record';

/** A card as the picker, the board or the Núcleo hand it in. */
export interface HuntCard {
  id: string;
  name?: string;
  title?: string;
  desc?: string;
}

/** Hand-off read once by the assistant page to open a guided session on the hunt's card. */
export const GUIDED_KICKOFF_KEY = 'arquiteto_hunt_kickoff_v1';

export interface GuidedKickoff {
  cardId: string;
  cardName: string;
  minutes: number;
  url: string;
}

export interface StartPorts extends HuntFlowPorts {
  current: HuntRecord | null;
  closePicker(): void;
  openGuided(kickoff: GuidedKickoff): void;
}

/** Starts a hunt against the service; resolves false when cancelled or refused. Run it inside the flow gate. */
export async function startHunt(card: HuntCard, minutes: number, guided: boolean, ports: StartPorts): Promise<boolean> {
  const { current, dialogs } = ports;
  if (current && current.cardId !== String(card.id)) {
    const elapsed = huntClock(current, ports.now()).elapsedMinutes;
    const replace = await dialogs.showConfirm(
      `Já há uma Sessão de foco em curso. Deseja descartar (perdendo ${elapsed}min decorridos) e iniciar nova?`,
      { confirmLabel: 'Descartar e iniciar' },
    );
    if (!replace) return false;
  }
  try {
    await ports.service.startHunt(String(card.id), minutes);
  } catch (error) {
    if (!sessionChanged(error)) await dialogs.showAlert(`Falha ao iniciar Sessão de foco: ${errorMessage(error)}`);
    return false;
  }
  const startedAt = ports.now();
  const record: HuntRecord = {
    cardId: String(card.id),
    cardName: card.name ?? card.title ?? '',
    plannedMinutes: minutes,
    startedAt,
    sessionId: newSessionId(startedAt),
    url: firstWebAddress(card.desc),
  };
  ports.saveRecord(record);
  ports.closePicker();
  if (guided) {
    ports.openGuided({ cardId: record.cardId, cardName: record.cardName, minutes, url: record.url });
  } else {
    ports.notice(`Sessão de foco de ${minutes}min iniciada: o cronômetro corre no topo.`);
  }
  return true;
}
