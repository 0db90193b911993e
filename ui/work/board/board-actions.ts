import { api } from '../../foundation/api/client';
import type { Dialogs } from '../../foundation/components/use-dialogs';
import { errorMessage } from '../../foundation/errors/error-message';
import type { BoardCard, BoardColumn, BoardLabel } from './board-model';
import { addOnTop, removeCard } from './board-moves';
import type { CardChanges } from './card-changes';

/** What the board's change flows need from the page. */
export interface BoardActionPorts {
  dialogs: Pick<Dialogs, 'showAlert' | 'showConfirm'>;
  toast(text: string): void;
  setColumns(change: (columns: readonly BoardColumn[]) => BoardColumn[]): void;
  setEnergyNow(current: number): void;
  loadBoard(): void;
  reloadAll(): void;
}

interface StaminaDetail {
  reason?: unknown;
  needed?: unknown;
  stamina_current?: unknown;
}

const failure = (ports: BoardActionPorts, prefix: string, error: unknown) => void ports.dialogs.showAlert(`${prefix}${errorMessage(error)}`);

export async function createCard(ports: BoardActionPorts, title: string, difficulty: number, list: string): Promise<boolean> {
  try {
    const created = await api.createBoardCard<{ card?: BoardCard; stamina_current?: number }>({ title, difficulty, list });
    if (typeof created?.stamina_current === 'number') ports.setEnergyNow(created.stamina_current);
    if (created?.card?.id) ports.setColumns((columns) => addOnTop(columns, { ...created.card!, list }));
    return true;
  } catch (error) {
    const detail = (error as { detail?: StaminaDetail } | null)?.detail;
    if (detail?.reason === 'stamina_insufficient') {
      void ports.dialogs.showAlert(
        `Energia insuficiente. Necessário: ${detail.needed} · disponível: ${detail.stamina_current}. Energia recupera pelo menos 1 ponto por minuto; a taxa aumenta com a Vitalidade.`,
      );
    } else {
      failure(ports, 'Falha ao criar tarefa: ', error);
    }
    return false;
  }
}

export async function saveCard(ports: BoardActionPorts, card: BoardCard, changes: CardChanges): Promise<boolean> {
  try {
    if (Object.keys(changes).length > 0) await api.updateBoardCard(card.id, changes);
    ports.loadBoard();
    return true;
  } catch (error) {
    failure(ports, 'Falha ao salvar: ', error);
    return false;
  }
}

export async function completeCard(ports: BoardActionPorts, card: BoardCard): Promise<void> {
  try {
    await api.moveBoardCard(card.id, 'Done');
    ports.toast(`"${card.title.slice(0, 40)}" concluído: recompensas a caminho.`);
  } catch (error) {
    failure(ports, 'Falha ao concluir: ', error);
  } finally {
    ports.loadBoard();
  }
}

export async function addLabel(ports: BoardActionPorts, card: BoardCard, name: string, known: readonly BoardLabel[]): Promise<BoardLabel | null> {
  try {
    const answer = await api.addCardLabel<{ label_id?: string }>(card.id, name);
    const id = String(answer?.label_id ?? '');
    ports.reloadAll();
    return known.find((label) => label.id === id) ?? { id, name, color: null };
  } catch (error) {
    failure(ports, 'Falha ao adicionar etiqueta: ', error);
    return null;
  }
}

export async function removeLabel(ports: BoardActionPorts, card: BoardCard, label: BoardLabel): Promise<boolean> {
  try {
    await api.removeCardLabel(card.id, label.id);
    ports.reloadAll();
    return true;
  } catch (error) {
    failure(ports, 'Falha ao remover label: ', error);
    return false;
  }
}

export async function archiveCard(ports: BoardActionPorts, card: BoardCard): Promise<boolean> {
  const confirmed = await ports.dialogs.showConfirm(`Arquivar "${card.title}"? O tarefa sai do board mas continua no Trello.`, {
    confirmLabel: 'Arquivar',
    destructive: true,
  });
  if (!confirmed) return false;
  try {
    await api.archiveBoardCard(card.id);
    ports.setColumns((columns) => removeCard(columns, card.id));
    return true;
  } catch (error) {
    failure(ports, 'Falha ao arquivar: ', error);
    return false;
  }
}

export type BulkPayload =
  | { move_to: string }
  | { add_label: string }
  | { remove_label: string }
  | { due: string }
  | { clear_due: true }
  | { archive: true };

interface BulkAnswer {
  done?: unknown[];
  failed?: unknown[];
}

/** Sends one action for the selected cards; resolves true when the service answered. */
export async function runBulk(ports: BoardActionPorts, cardIds: string[], payload: BulkPayload): Promise<boolean> {
  if ('archive' in payload) {
    const confirmed = await ports.dialogs.showConfirm(`Arquivar ${cardIds.length} tarefa(s)? Eles saem do board mas continuam no Trello.`, {
      confirmLabel: 'Confirmar',
      destructive: true,
    });
    if (!confirmed) return false;
  }
  try {
    const answer = await api.bulkBoardCards<BulkAnswer>({ card_ids: cardIds, ...payload });
    const done = answer?.done?.length ?? 0;
    const failed = answer?.failed?.length ?? 0;
    ports.toast(failed > 0 ? `${done} tarefa(s) ok, ${failed} falha(s).` : `${done} tarefa(s) atualizados.`);
    ports.loadBoard();
    return true;
  } catch (error) {
    failure(ports, 'Falha na ação em massa: ', error);
    return false;
  }
}

export async function archiveDone(ports: BoardActionPorts, cards: readonly BoardCard[]): Promise<void> {
  const confirmed = await ports.dialogs.showConfirm(`Arquivar ${cards.length} tarefa(s) do Done? Eles saem do board mas continuam no Trello.`, {
    confirmLabel: 'Arquivar todos',
    destructive: true,
  });
  if (!confirmed) return;
  try {
    const answer = await api.bulkBoardCards<BulkAnswer>({ card_ids: cards.map((card) => card.id), archive: true });
    const failed = answer?.failed?.length ?? 0;
    ports.toast(`${answer?.done?.length ?? 0} tarefa(s) arquivados${failed > 0 ? `, ${failed} falhas` : ''}.`);
    ports.loadBoard();
  } catch (error) {
    failure(ports, 'Falha ao arquivar: ', error);
  }
}
