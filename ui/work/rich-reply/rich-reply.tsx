import { Fragment, memo, useMemo, type ReactNode } from 'react';
import './rich-reply.css';
import { parseReply, type ReplyBlock } from './reply-parser';
import { TextLinesView, LinePartView } from './text-block-view';
import { CardListView } from './card-list-view';
import { WidgetBlockView } from './widget-block-view';
import { replyUnits, unitCost, type ReplyUnit } from './reply-units';
import { useReveal } from './use-reveal';

interface RichReplyProps {
  text: string;
  /** Opens the board; by default through the address fragment like every change of place. */
  onOpenBoard?: () => void;
}

const openBoard = () => {
  window.location.hash = '#/board';
};

interface Layout {
  blocks: ReplyBlock[];
  units: ReplyUnit[];
  costs: number[];
}

// A stored conversation draws the same long replies on every visit: they are parsed once. A reply
// that streams is a new text at every delta, so the memo is bounded in characters as well.
const LAYOUT_MEMO = 24;
const LAYOUT_MEMO_CHARS = 4_000_000;
const layouts = new Map<string, Layout>();
let memoChars = 0;

function layoutOf(text: string): Layout {
  const known = layouts.get(text);
  if (known) {
    layouts.delete(text);
    layouts.set(text, known);
    return known;
  }
  const blocks = parseReply(text);
  const units = replyUnits(blocks);
  const layout = { blocks, units, costs: units.map((unit) => unitCost(unit, blocks)) };
  if (text.length > LAYOUT_MEMO_CHARS) return layout;
  for (const [oldest] of layouts) {
    if (layouts.size < LAYOUT_MEMO && memoChars + text.length <= LAYOUT_MEMO_CHARS) break;
    layouts.delete(oldest);
    memoChars -= oldest.length;
  }
  layouts.set(text, layout);
  memoChars += text.length;
  return layout;
}

/** Units per group: drawing one more unit lays out its group and the list of groups. */
const GROUP_UNITS = 24;

/**
 * An assistant reply or card description drawn from its line shapes. A long one is drawn
 * in units as it is scrolled to, so that no reply holds the page however long it is.
 */
export function RichReply({ text, onOpenBoard = openBoard }: RichReplyProps) {
  const layout = useMemo(() => layoutOf(text), [text]);
  const { count, lastRef } = useReveal(layout.costs);
  const groups: ReactNode[] = [];
  for (let start = 0; start < count; start += GROUP_UNITS) {
    const shown = Math.min(GROUP_UNITS, count - start);
    // Only the last unit drawn, when more wait, is watched.
    const watched = start + shown === count && count < layout.units.length;
    groups.push(
      <GroupView key={start} layout={layout} start={start} shown={shown} onOpenBoard={onOpenBoard} lastRef={watched ? lastRef : undefined} />,
    );
  }
  return <div className="rich-reply">{groups}</div>;
}

interface GroupViewProps {
  layout: Layout;
  start: number;
  shown: number;
  onOpenBoard: () => void;
  lastRef?: (element: Element | null) => void;
}

// A group redraws only while units are added to it.
const GroupView = memo(function GroupView({ layout, start, shown, onOpenBoard, lastRef }: GroupViewProps) {
  const { units, blocks } = layout;
  const drawn: { block: number; children: ReactNode[] }[] = [];
  for (let i = start; i < start + shown; i++) {
    const unit = units[i];
    if (drawn.at(-1)?.block !== unit.block) drawn.push({ block: unit.block, children: [] });
    const ref = i === start + shown - 1 ? lastRef : undefined;
    drawn.at(-1)!.children.push(<UnitView key={i} unit={unit} block={blocks[unit.block]} onOpenBoard={onOpenBoard} unitRef={ref} />);
  }
  const continued = start > 0 && units[start - 1].block === units[start].block;
  return (
    <div className="rr-group">
      {drawn.map(({ block, children }, i) =>
        blocks[block].kind === 'text' ? (
          <div key={block} className={i === 0 && continued ? 'rr-text rr-text--continued' : 'rr-text'}>{children}</div>
        ) : (
          <Fragment key={block}>{children}</Fragment>
        ),
      )}
    </div>
  );
});

interface UnitViewProps {
  unit: ReplyUnit;
  block: ReplyBlock;
  onOpenBoard: () => void;
  unitRef?: (element: Element | null) => void;
}

// Drawing one more unit redraws only the unit watched before and the new one.
const UnitView = memo(function UnitView({ unit, block, onOpenBoard, unitRef }: UnitViewProps) {
  if (unit.kind === 'lines') return <TextLinesView lines={unit.lines} endsBlock={unit.endsBlock} unitRef={unitRef} />;
  if (unit.kind === 'line-part') return <LinePartView line={unit.line} pieces={unit.pieces} first={unit.first} unitRef={unitRef} />;
  const view =
    block.kind === 'cards' ? (
      <CardListView title={block.title} count={block.count} items={block.items} onOpenBoard={onOpenBoard} />
    ) : block.kind === 'widget' ? (
      <WidgetBlockView widget={block.widget} json={block.json} />
    ) : null;
  return unitRef ? <div ref={unitRef}>{view}</div> : view;
});
