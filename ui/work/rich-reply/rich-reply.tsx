import { useMemo } from 'react';
import './rich-reply.css';
import { parseReply } from './reply-parser';
import { TextBlockView } from './text-block-view';
import { CardListView } from './card-list-view';
import { WidgetBlockView } from './widget-block-view';

interface RichReplyProps {
  text: string;
  /** Opens the board; by default through the address fragment like every change of place. */
  onOpenBoard?: () => void;
}

const openBoard = () => {
  window.location.hash = '#/board';
};

/** An assistant reply or card description drawn from its line shapes. */
export function RichReply({ text, onOpenBoard = openBoard }: RichReplyProps) {
  const blocks = useMemo(() => parseReply(text), [text]);
  return (
    <div className="rich-reply">
      {blocks.map((block, i) => {
        switch (block.kind) {
          case 'text':
            return <TextBlockView key={i} lines={block.lines} />;
          case 'cards':
            return <CardListView key={i} title={block.title} count={block.count} items={block.items} onOpenBoard={onOpenBoard} />;
          case 'widget':
            return <WidgetBlockView key={i} widget={block.widget} json={block.json} />;
        }
      })}
    </div>
  );
}
