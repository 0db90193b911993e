import type { ReplyBlock } from './reply-parser';
import { classifyReplyLine, type ReplyLine } from './reply-lines';
import { parseReplyInline, type ReplyPiece } from './reply-inline';

/**
 * A reply is drawn in units of bounded size, so that drawing any reply costs a bounded
 * time per step: runs of lines of a text block, and the parts of a line too long to be
 * laid out at once (one line can hold a whole reply). Card lists and widgets are one
 * unit each.
 */
export type ReplyUnit =
  | { kind: 'lines'; block: number; lines: string[]; endsBlock: boolean }
  | { kind: 'line-part'; block: number; line: InlineLine; pieces: ReplyPiece[]; first: boolean }
  | { kind: 'block'; block: number };

/** A line whose shape is drawn with inline formatting. */
export type InlineLine = Extract<ReplyLine, { kind: 'heading' | 'item' | 'plain' }>;

/** Lines per unit, and characters per unit, whichever comes first. */
export const UNIT_LINES = 150;
export const UNIT_CHARS = 12_000;
/** A longer line is drawn in parts of at most this cost. */
export const LONG_LINE = 8_000;
/** What an element costs beside its characters. */
const ELEMENT_COST = 40;
const PIECE_ELEMENT_COST = 12;

const hasInline = (line: ReplyLine): line is InlineLine => line.kind === 'heading' || line.kind === 'item' || line.kind === 'plain';

/** What a unit costs to draw: its characters, and more for each element. */
export function unitCost(unit: ReplyUnit, blocks: ReplyBlock[]): number {
  if (unit.kind === 'line-part') return unit.pieces.reduce((sum, piece) => sum + pieceCost(piece), 0);
  if (unit.kind === 'lines') return unit.lines.reduce((sum, line) => sum + line.length + ELEMENT_COST, 0);
  const block = blocks[unit.block];
  // A card list draws its own rows in steps (up to one step's worth at first).
  return block.kind === 'cards' ? Math.min(block.items.length, 120) * 200 : 2_000;
}

const pieceCost = (piece: ReplyPiece) =>
  piece.kind === 'text' ? piece.text.length : PIECE_ELEMENT_COST + (piece.kind === 'link' ? piece.label.length : piece.text.length);

/** The pieces of one line in runs of at most LONG_LINE's cost; a longer text piece is cut. */
export function pieceParts(pieces: ReplyPiece[]): ReplyPiece[][] {
  const parts: ReplyPiece[][] = [];
  let part: ReplyPiece[] = [];
  let size = 0;
  const add = (piece: ReplyPiece, length: number) => {
    if (size + length > LONG_LINE && part.length > 0) {
      parts.push(part);
      part = [];
      size = 0;
    }
    part.push(piece);
    size += length;
  };
  for (const piece of pieces) {
    if (piece.kind === 'link' || piece.text.length <= LONG_LINE) {
      add(piece, pieceCost(piece));
      continue;
    }
    for (let at = 0; at < piece.text.length; at += LONG_LINE) add({ ...piece, text: piece.text.slice(at, at + LONG_LINE) }, LONG_LINE);
  }
  if (part.length > 0) parts.push(part);
  return parts;
}

export function replyUnits(blocks: ReplyBlock[]): ReplyUnit[] {
  const units: ReplyUnit[] = [];
  blocks.forEach((block, index) => {
    if (block.kind !== 'text') {
      units.push({ kind: 'block', block: index });
      return;
    }
    let run: string[] = [];
    let chars = 0;
    const closeRun = (endsBlock: boolean) => {
      if (run.length > 0) units.push({ kind: 'lines', block: index, lines: run, endsBlock });
      run = [];
      chars = 0;
    };
    block.lines.forEach((text, i) => {
      const endsBlock = i === block.lines.length - 1;
      const line = text.length > LONG_LINE ? classifyReplyLine(text) : null;
      if (line && hasInline(line)) {
        closeRun(false);
        pieceParts(parseReplyInline(line.text)).forEach((pieces, part) =>
          units.push({ kind: 'line-part', block: index, line, pieces, first: part === 0 }),
        );
        return;
      }
      if (run.length >= UNIT_LINES || (run.length > 0 && chars + text.length > UNIT_CHARS)) closeRun(false);
      run.push(text);
      chars += text.length;
      if (endsBlock) closeRun(true);
    });
  });
  return units;
}
