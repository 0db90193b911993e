import { useCallback, useMemo, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { api } from '../../foundation/api/client';
import { ErrorPanel } from '../../foundation/components/error-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { StaleBanner } from '../../foundation/components/stale-banner';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { useToast } from '../../foundation/shell/use-toast';
import { useHunts } from '../../game/hunts/hunt-context';
import * as actions from './board-actions';
import { BoardColumnView } from './board-column';
import type { CardHandlers } from './board-card';
import { allCards, DONE, isOverdue, labelCounts, visibleCards, type BoardCard } from './board-model';
import { neighbourColumn } from './board-moves';
import { BoardStatsStrip } from './board-stats';
import { BoardToolbar } from './board-toolbar';
import { BulkBar } from './bulk-bar';
import { CardEditor, type CardEditorActions } from './card-editor';
import { CreateCardForm } from './create-card-form';
import { moveCard, type MovePorts, type MoveSource } from './move-card';
import { useBoard } from './use-board';
import { useCardDrag } from './use-card-drag';
import { useSortOrder } from './use-sort-order';
import './board.css';

export const BOARD_TOAST_MS = 5000;

interface BoardPageProps {
  /** Hands the sprint's finalisation to the assistant. */
  onFinalizeSprint?: () => void;
}

/** The task board: columns of cards, moved by pointer, keyboard or menu, labelled, edited and acted on in bulk. */
export default function BoardPage({ onFinalizeSprint }: BoardPageProps) {
  const board = useBoard();
  const { state } = board;
  const { openPicker } = useHunts();
  const dialogs = useDialogs();
  const [toast, showToast] = useToast(BOARD_TOAST_MS);
  const [labelFilter, setLabelFilter] = useState<string | null>(null);
  const [search, setSearch] = useState('');
  const [overdueOnly, setOverdueOnly] = useState(false);
  const [sort, setSort] = useSortOrder();
  const [bulk, setBulk] = useState(false);
  const [selected, setSelected] = useState<ReadonlySet<string>>(new Set());
  const [bulkBusy, setBulkBusy] = useState(false);
  const [bulkDate, setBulkDate] = useState('');
  const [editingId, setEditingId] = useState<string | null>(null);
  const [focusCardId, setFocusCardId] = useState<string | null>(null);
  const [syncing, setSyncing] = useState(false);

  const columns = useMemo(() => state.columns ?? [], [state.columns]);
  const columnsRef = useRef(columns);
  columnsRef.current = columns;
  // Deadlines are judged against the time of the data shown, so nothing redraws on a clock.
  const now = useMemo(() => Date.now(), [state.columns]);
  const everyCard = useMemo(() => allCards(columns), [columns]);
  const visible = useMemo(
    () => columns.map((column) => visibleCards(column.cards, { label: labelFilter, search, overdueOnly, sort, now })),
    [columns, labelFilter, search, overdueOnly, sort, now],
  );
  const chips = useMemo(() => labelCounts(everyCard), [everyCard]);
  const overdue = useMemo(() => everyCard.filter((card) => isOverdue(card, now)).length, [everyCard, now]);
  const columnNames = useMemo(() => columns.map((column) => column.name), [columns]);
  const doneCount = columns.find((column) => column.name === DONE)?.cards.length ?? 0;

  const ports: actions.BoardActionPorts = useMemo(
    () => ({
      dialogs: { showAlert: dialogs.showAlert, showConfirm: dialogs.showConfirm },
      toast: showToast,
      setColumns: board.setColumns,
      setEnergyNow: board.setEnergyNow,
      loadBoard: () => void board.loadBoard(),
      reloadAll: () => void board.reloadAll(),
    }),
    [dialogs.showAlert, dialogs.showConfirm, showToast, board.setColumns, board.setEnergyNow, board.loadBoard, board.reloadAll],
  );
  const movePorts: MovePorts = useMemo(
    () => ({
      columns: () => columnsRef.current,
      setColumns: board.setColumns,
      isMoving: board.isMoving,
      setMoving: board.setMoving,
      send: (cardId, target, source) => api.moveBoardCard(cardId, target, { source, pos: 'top' }),
      toast: showToast,
      alert: dialogs.showAlert,
      reload: () => void board.loadBoard(),
    }),
    [board.setColumns, board.isMoving, board.setMoving, board.loadBoard, showToast, dialogs.showAlert],
  );
  const move = useCallback((card: BoardCard, target: string, source: MoveSource) => void moveCard(movePorts, card, target, source), [movePorts]);
  const drag = useCardDrag((card, column) => move(card, column, 'drag_drop'));

  // Cards get one stable set of handlers that always reach the latest page state.
  const latest = useRef({ bulk, move, drag, openPicker });
  latest.current = { bulk, move, drag, openPicker };
  const handlers: CardHandlers = useMemo(
    () => ({
      onActivate: (card) => {
        if (latest.current.bulk) {
          setSelected((previous) => {
            const next = new Set(previous);
            if (!next.delete(card.id)) next.add(card.id);
            return next;
          });
        } else {
          setEditingId(card.id);
          void board.loadSide();
        }
      },
      onHunt: (card) => latest.current.openPicker(card),
      onMove: (card, target, source) => latest.current.move(card, target, source),
      onStep: (card, step) => {
        const target = neighbourColumn(columnsRef.current, card.list, step);
        if (!target) return;
        setFocusCardId(card.id);
        latest.current.move(card, target, 'keyboard');
      },
      onArm: (event, card, via) => latest.current.drag.arm(event, card, via),
      onFocused: () => setFocusCardId(null),
    }),
    [board.loadSide],
  );

  const leaveBulk = (on: boolean) => {
    setBulk(on);
    if (!on) {
      setSelected(new Set());
      setBulkDate('');
    }
  };

  async function runBulk(payload: actions.BulkPayload) {
    if (bulkBusy || selected.size === 0) return;
    setBulkBusy(true);
    try {
      if (await actions.runBulk(ports, [...selected], payload)) {
        setSelected(new Set());
        setBulkDate('');
      }
    } finally {
      setBulkBusy(false);
    }
  }

  async function sync() {
    if (syncing) return;
    setSyncing(true);
    try {
      await board.reloadAll();
    } finally {
      setSyncing(false);
    }
  }

  async function finalizeSprint() {
    const confirmed = await dialogs.showConfirm(
      `Finalizar a sprint com ${doneCount} tarefa(s) concluída(s)? Todas as tarefas de Done serão movidas para o histórico da sprint, incluindo as ocultas pelos filtros. Você acompanhará a finalização no Assistente.`,
      { title: 'Finalizar sprint', confirmLabel: 'Finalizar sprint' },
    );
    if (confirmed) onFinalizeSprint?.();
  }

  // A card archived or deleted elsewhere keeps its editor open, on the card as last seen, so nothing typed is lost.
  const liveEditing = editingId ? everyCard.find((card) => card.id === editingId) ?? null : null;
  const lastEditing = useRef<BoardCard | null>(null);
  if (editingId === null) lastEditing.current = null;
  else if (liveEditing) lastEditing.current = liveEditing;
  const editing = liveEditing ?? lastEditing.current;
  const editorActions: CardEditorActions = {
    save: (card, changes) => actions.saveCard(ports, card, changes),
    addLabel: (card, name) => actions.addLabel(ports, card, name, state.labels),
    removeLabel: (card, label) => actions.removeLabel(ports, card, label),
    archive: async (card) => {
      if (await actions.archiveCard(ports, card)) setEditingId(null);
    },
    complete: (card) => {
      setEditingId(null);
      void actions.completeCard(ports, card);
    },
    hunt: (card) => {
      setEditingId(null);
      openPicker(card);
    },
    refreshLabels: () => void board.loadSide(),
    confirmDiscard: () =>
      dialogs.showConfirm('Há alterações não salvas nesta tarefa. Descartar as alterações?', {
        title: 'Alterações não salvas',
        confirmLabel: 'Descartar',
        cancelLabel: 'Continuar editando',
        destructive: true,
      }),
    close: (reload) => {
      setEditingId(null);
      if (reload) void board.reloadAll();
    },
  };

  let body;
  if (state.columns === null || state.columns.length === 0) {
    if (state.error) body = <ErrorPanel detail={state.error} onRetry={board.retry} />;
    else if (state.loading) body = <LoadingPanel message="orvel desenha o campo de batalha da sua conta…" />;
  }

  return (
    <section className="board" data-tesseract-panel aria-label="Quadro de tarefas">
      <BoardToolbar
        total={everyCard.length}
        labelChips={chips}
        labelFilter={labelFilter}
        onLabelFilter={setLabelFilter}
        overdue={overdue}
        overdueOnly={overdueOnly}
        onOverdueOnly={setOverdueOnly}
        sort={sort}
        onSort={setSort}
        search={search}
        onSearch={setSearch}
        bulk={bulk}
        onBulk={leaveBulk}
        onHunt={() => openPicker()}
        syncing={syncing}
        onSync={() => void sync()}
        canFinalizeSprint={state.canFinalizeSprint}
        doneCount={doneCount}
        finalizeAvailable={onFinalizeSprint !== undefined}
        onFinalizeSprint={() => void finalizeSprint()}
        energy={state.energy}
        stats={state.stats}
      />
      {bulk && selected.size > 0 && (
        <BulkBar
          count={selected.size}
          labels={state.labels}
          busy={bulkBusy}
          date={bulkDate}
          onDate={setBulkDate}
          onAction={(payload) => void runBulk(payload)}
          onClear={() => setSelected(new Set())}
        />
      )}
      {body ?? (
        <>
          {(state.staleAt !== null || state.error) && <StaleBanner at={state.staleAt} onRetry={() => void sync()} />}
          <div className="board-columns">
            {columns.map((column, index) => (
              <BoardColumnView
                key={column.id}
                column={column}
                cards={visible[index]}
                now={now}
                bulk={bulk}
                selectedIds={selected}
                movingIds={board.movingIds}
                draggingId={drag.draggingId}
                highlighted={drag.over === column.name}
                columnNames={columnNames}
                focusCardId={focusCardId}
                handlers={handlers}
                onToggleAll={(cards) =>
                  setSelected((previous) => {
                    const next = new Set(previous);
                    const all = cards.every((card) => next.has(card.id));
                    for (const card of cards) if (all) next.delete(card.id); else next.add(card.id);
                    return next;
                  })
                }
                onArchiveDone={(cards) => void actions.archiveDone(ports, cards)}
                createForm={
                  column.name !== DONE && !bulk ? (
                    <CreateCardForm
                      column={column.name}
                      energyNow={state.energy?.current ?? null}
                      onCreate={(title, difficulty) => actions.createCard(ports, title, difficulty, column.name)}
                    />
                  ) : null
                }
              />
            ))}
          </div>
          {state.stats && <BoardStatsStrip stats={state.stats} />}
        </>
      )}
      {editing && <CardEditor key={editing.id} card={editing} gone={liveEditing === null} boardLabels={state.labels} actions={editorActions} />}
      {/* Fixed layers go on the body: the page's own layer may be transformed, or stacked below the HUD. */}
      {createPortal(
        <>
          {drag.ghostTitle !== null && (
            <div ref={drag.ghostRef} className="board-ghost" aria-hidden="true">
              {drag.ghostTitle}
            </div>
          )}
          <div className="board-toast" role="status">
            {toast && (
              <>
                <small className="board-toast__brand">orvel</small>
                <p className="board-toast__text">{toast}</p>
              </>
            )}
          </div>
          {dialogs.dialog}
        </>,
        document.body,
      )}
    </section>
  );
}
