import { useMemo } from 'react';
import { SquareKanban } from 'lucide-react';
import { useReveal } from './use-reveal';
import type { CardItem } from './card-line';
import { difficultyTone } from './tones';

interface CardListViewProps {
  title: string | null;
  count: number | null;
  items: CardItem[];
  onOpenBoard: () => void;
}

function deadlineText(item: CardItem): string {
  const word = item.overdue ? 'venceu' : 'vence';
  return `${word}${item.due ? ` ${item.due}` : ''}${item.ago ? ` · ${item.ago}` : ''}`;
}

function CardRow({ item, rowRef }: { item: CardItem; rowRef?: (element: Element | null) => void }) {
  const strong = item.difficulty >= 8 ? ' rr-difficulty--strong' : '';
  return (
    <li className="rr-card" ref={rowRef}>
      <span className={`rr-difficulty rr-tone-${difficultyTone(item.difficulty)}${strong}`}>{item.difficulty}</span>
      <span className="rr-card-title">{item.title}</span>
      <span className="rr-chip rr-tone-neutral">{item.list}</span>
      {item.overdue !== null && (
        <span className={`rr-chip rr-tone-${item.overdue ? 'bad' : 'warning'}`}>{deadlineText(item)}</span>
      )}
    </li>
  );
}

/** What a row costs to draw, in the units of a reply's drawing steps. */
const ROW_COST = 200;

/** Rows beyond which the list scrolls (about its height of 22 lines of text). */
const LONG_LIST = 10;

/** A listing of board cards with its overdue and total counts and a way to the board. */
export function CardListView({ title, count, items, onOpenBoard }: CardListViewProps) {
  const overdue = items.filter((item) => item.overdue === true).length;
  // A listing of thousands of cards is drawn in steps as its list is scrolled, like a long reply.
  const costs = useMemo(() => items.map(() => ROW_COST), [items]);
  const { count: shown, lastRef } = useReveal(costs);
  return (
    <section className="rr-cards" aria-label={title ?? 'Cards'}>
      <header className="rr-cards-head">
        <span className="rr-cards-title">{title ?? 'Cards'}</span>
        {overdue > 0 && <span className="rr-chip rr-tone-bad">{`${overdue} vencidos`}</span>}
        <span className="rr-chip rr-tone-neutral">{`${count ?? items.length} tarefas`}</span>
      </header>
      <ul className={items.length > LONG_LIST ? 'rr-card-list rr-card-list--long' : 'rr-card-list'}>
        {items.slice(0, shown).map((item, i) => (
          <CardRow key={i} item={item} rowRef={i === shown - 1 && shown < items.length ? lastRef : undefined} />
        ))}
      </ul>
      <button type="button" className="rr-open-board" onClick={onOpenBoard}>
        <SquareKanban size={14} aria-hidden="true" /> Abrir Tarefas
      </button>
    </section>
  );
}
