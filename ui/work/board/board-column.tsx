import { memo, useEffect, useRef, useState, type ReactNode } from 'react';
import { columnSummary, DOING, DONE, TODO, WIP_LIMIT, type BoardCard, type BoardColumn } from './board-model';
import { BoardCardView, type CardHandlers } from './board-card';

/** Cards drawn at first per column, and how many more each step adds: long columns grow as they scroll. */
export const CARDS_PER_STEP = 40;

const DOT_TONE: Record<string, string> = { [TODO]: 'neutral', [DOING]: 'accent', [DONE]: 'ok' };

interface BoardColumnViewProps {
  column: BoardColumn;
  cards: BoardCard[];
  now: number;
  bulk: boolean;
  selectedIds: ReadonlySet<string>;
  movingIds: ReadonlySet<string>;
  draggingId: string | null;
  highlighted: boolean;
  columnNames: readonly string[];
  focusCardId: string | null;
  handlers: CardHandlers;
  onToggleAll(cards: BoardCard[]): void;
  onArchiveDone(cards: BoardCard[]): void;
  /** The creation form, for columns that have one. */
  createForm: ReactNode;
}

export const BoardColumnView = memo(function BoardColumnView(props: BoardColumnViewProps) {
  const { column, cards, bulk, selectedIds, movingIds, draggingId, focusCardId, handlers } = props;
  const [limit, setLimit] = useState(CARDS_PER_STEP);
  const more = useRef<HTMLButtonElement>(null);
  const { count, points } = columnSummary(cards);
  const wip = column.name === DOING && count > WIP_LIMIT;
  const shown = cards.slice(0, limit);

  // Draw the next cards as the end of the column comes near the viewport.
  useEffect(() => {
    const sentinel = more.current;
    if (!sentinel || typeof IntersectionObserver === 'undefined') return;
    const observer = new IntersectionObserver((entries) => {
      if (entries.some((entry) => entry.isIntersecting)) setLimit((value) => value + CARDS_PER_STEP);
    }, { rootMargin: '400px' });
    observer.observe(sentinel);
    return () => observer.disconnect();
  }, [limit, cards.length]);

  return (
    <section
      className={`board-column${props.highlighted ? ' board-column--over' : ''}`}
      aria-label={`Coluna ${column.name}`}
      data-drop-column={column.name}
    >
      <header className="board-column__header">
        <span className={`board-column__dot board-dot--${DOT_TONE[column.name] ?? 'neutral'}`} aria-hidden="true" />
        <h2 className="board-column__name">{column.name.toUpperCase()}</h2>
        <span
          className={`board-column__count${wip ? ' board-tone--warning' : ''}`}
          title={wip ? 'WIP alto: mais de 3 em andamento dilui o foco' : 'tarefas · soma de dificuldade'}
        >
          {count} · {points}pts
        </span>
        {bulk && cards.length > 0 && (
          <button type="button" className="board-link" onClick={() => props.onToggleAll(cards)}>
            todos
          </button>
        )}
        {!bulk && column.name === DONE && cards.length > 0 && (
          <button type="button" className="board-link" title="Arquivar as tarefas visíveis de Done" onClick={() => props.onArchiveDone(cards)}>
            arquivar todos
          </button>
        )}
      </header>
      {props.createForm}
      {cards.length === 0 ? (
        <p className="board-column__empty">vazio</p>
      ) : (
        <ul className="board-column__cards">
          {shown.map((card) => (
            <BoardCardView
              key={card.id}
              card={card}
              now={props.now}
              bulk={bulk}
              selected={bulk && selectedIds.has(card.id)}
              moving={movingIds.has(card.id)}
              dragging={draggingId === card.id}
              columnNames={props.columnNames}
              focusRequested={focusCardId === card.id}
              handlers={handlers}
            />
          ))}
        </ul>
      )}
      {cards.length > shown.length && (
        <button ref={more} type="button" className="board-link board-column__more" onClick={() => setLimit((value) => value + CARDS_PER_STEP)}>
          Mostrar mais {cards.length - shown.length} tarefas
        </button>
      )}
    </section>
  );
});
