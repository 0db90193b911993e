import { parseCardLine, type CardItem } from './card-line';

export type ReplyBlock =
  | { kind: 'text'; lines: string[] }
  | { kind: 'cards'; title: string | null; count: number | null; items: CardItem[] }
  | { kind: 'widget'; widget: string; json: string };

interface CardHeading {
  title: string;
  count: number;
}

const FENCE_OPEN = /^```a2ui:(\w+)$/;
const CARD_HEADING = /^\s*(?:(?:🔴|🟡|🟢|⏰|📋|⚠️?|❗)\s*)?\*\*(.+?)\*\*\s*\((\d+)\):?\s*$/u;

const headingAsText = (heading: CardHeading) => `**${heading.title}** (${heading.count})`;

/**
 * Turns an assistant reply into blocks: text, card lists and fenced widgets.
 * Pure; the same text always gives the same blocks.
 */
export function parseReply(text: string): ReplyBlock[] {
  const blocks: ReplyBlock[] = [];
  let buffer: string[] = [];
  let heading: CardHeading | null = null;
  let fence: { widget: string; lines: string[] } | null = null;

  const flush = () => {
    if (buffer.length > 0) blocks.push({ kind: 'text', lines: buffer });
    buffer = [];
  };
  // A heading that no card line follows is kept as text rather than lost.
  const releaseHeading = () => {
    if (heading) buffer.push(headingAsText(heading));
    heading = null;
  };

  for (const line of text.replace(/\\n/g, '\n').split(/\r?\n/)) {
    if (fence) {
      if (line.trim() === '```') {
        blocks.push({ kind: 'widget', widget: fence.widget, json: fence.lines.join('\n') });
        fence = null;
      } else fence.lines.push(line);
      continue;
    }
    const open = FENCE_OPEN.exec(line.trim());
    if (open) {
      flush();
      fence = { widget: open[1], lines: [] };
      continue;
    }
    const card = parseCardLine(line);
    if (card) {
      flush();
      const last = blocks.at(-1);
      if (last?.kind === 'cards' && !heading) last.items.push(card);
      else blocks.push({ kind: 'cards', title: heading?.title ?? null, count: heading?.count ?? null, items: [card] });
      heading = null;
      continue;
    }
    const cardHeading = CARD_HEADING.exec(line);
    if (cardHeading) {
      releaseHeading();
      flush();
      heading = { title: cardHeading[1], count: Number(cardHeading[2]) };
      continue;
    }
    releaseHeading();
    buffer.push(line);
  }
  releaseHeading();
  if (fence) for (const line of fence.lines) buffer.push(line);
  flush();
  return blocks;
}
