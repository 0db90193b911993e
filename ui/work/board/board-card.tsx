import { memo, useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { DONE, dueBadgeText, durationText, isCompleted, URGENCY_TONE, urgency, type BoardCard } from './board-model';
import type { MoveSource } from './move-card';

export interface CardHandlers {
  onActivate(card: BoardCard): void;
  onHunt(card: BoardCard): void;
  onMove(card: BoardCard, target: string, source: MoveSource): void;
  onStep(card: BoardCard, step: 1 | -1): void;
  onArm(event: ReactPointerEvent<HTMLElement>, card: BoardCard, via: 'body' | 'handle'): void;
  onFocused(): void;
}

interface BoardCardViewProps {
  card: BoardCard;
  now: number;
  bulk: boolean;
  selected: boolean;
  moving: boolean;
  dragging: boolean;
  columnNames: readonly string[];
  /** Take the focus on mount, after a keyboard move brought the card here. */
  focusRequested: boolean;
  handlers: CardHandlers;
}

/** One card on the board; memoised so a move or a keystroke redraws only the cards it changed. */
export const BoardCardView = memo(function BoardCardView(props: BoardCardViewProps) {
  const { card, now, bulk, selected, moving, dragging, columnNames, focusRequested, handlers } = props;
  const [menuOpen, setMenuOpen] = useState(false);
  const handle = useRef<HTMLButtonElement>(null);
  const title = useRef<HTMLButtonElement>(null);

  useEffect(() => {
    if (!focusRequested) return;
    (handle.current ?? title.current)?.focus();
    handlers.onFocused();
  }, [focusRequested, handlers]);

  const completed = isCompleted(card);
  const tone = !completed && card.due ? URGENCY_TONE[urgency(card.due, now)] : null;
  const labels = card.labels ?? [];
  const className = [
    'board-card',
    completed && 'board-card--completed',
    moving && 'board-card--moving',
    dragging && 'board-card--dragging',
    bulk && selected && 'board-card--selected',
  ]
    .filter(Boolean)
    .join(' ');

  return (
    <li
      className={className}
      data-card-id={card.id}
      aria-busy={moving || undefined}
      onPointerDown={(event) => !bulk && !moving && handlers.onArm(event, card, 'body')}
      onClick={() => handlers.onActivate(card)}
    >
      <div className="board-card__top">
        {!bulk && (
          <button
            ref={handle}
            type="button"
            className="board-card__handle"
            aria-label={`Mover ${card.title}`}
            title="Arraste para outra coluna ou use as setas do teclado"
            aria-expanded={menuOpen}
            aria-disabled={moving || undefined}
            onPointerDown={(event) => {
              event.stopPropagation();
              if (!moving) handlers.onArm(event, card, 'handle');
            }}
            onClick={(event) => {
              event.stopPropagation();
              setMenuOpen((open) => !open);
            }}
            onKeyDown={(event) => {
              if (event.key !== 'ArrowRight' && event.key !== 'ArrowLeft') return;
              event.preventDefault();
              event.stopPropagation();
              if (!moving) handlers.onStep(card, event.key === 'ArrowRight' ? 1 : -1);
            }}
          >
            <span aria-hidden="true">⠿</span>
          </button>
        )}
        {bulk && (
          <span className="board-card__check" aria-hidden="true">
            {selected ? '☑' : '☐'}
          </span>
        )}
        {card.difficulty != null && (
          <span className="board-card__difficulty" title={`Dificuldade ${card.difficulty}`}>
            {card.difficulty}
          </span>
        )}
        <button
          ref={title}
          type="button"
          className="board-card__title"
          data-drag-surface
          aria-pressed={bulk ? selected : undefined}
        >
          {card.title}
        </button>
        {!bulk && card.list !== DONE && (
          <button
            type="button"
            className="board-card__hunt"
            title="Iniciar Sessão de foco"
            aria-label="Iniciar Sessão de foco"
            onClick={(event) => {
              event.stopPropagation();
              handlers.onHunt(card);
            }}
          >
            <span aria-hidden="true">▶</span>
          </button>
        )}
      </div>
      {(labels.length > 0 || card.due || (card.minutes ?? 0) > 0) && (
        <div className="board-card__meta">
          {labels.map((label) => (
            <span key={label.id} className="board-card__label">
              {label.name}
            </span>
          ))}
          {tone && card.due && <span className={`board-card__due board-tone--${tone}`}>{dueBadgeText(card.due)}</span>}
          {completed && card.due && <span className="board-card__done"> concluído</span>}
          {(card.minutes ?? 0) > 0 && <span className="board-card__minutes">{durationText(card.minutes ?? 0)}</span>}
        </div>
      )}
      {menuOpen && !bulk && (
        <div className="board-card__menu" role="group" aria-label={`Mover ${card.title} para`}>
          {columnNames
            .filter((name) => name !== card.list)
            .map((name) => (
              <button
                key={name}
                type="button"
                className="ov-button"
                onClick={(event) => {
                  event.stopPropagation();
                  setMenuOpen(false);
                  handlers.onMove(card, name, 'manual');
                }}
              >
                Mover para {name}
              </button>
            ))}
        </div>
      )}
    </li>
  );
});
