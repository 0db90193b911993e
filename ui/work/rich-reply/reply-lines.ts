import { eventTone, progressTone, type Tone } from './tones';

export interface StatChip {
  symbol: string;
  code: string;
  value: string;
}

export type ReplyLine =
  | { kind: 'blank' }
  | { kind: 'dropped' }
  | { kind: 'rule' }
  | { kind: 'heading'; level: number; text: string }
  | { kind: 'section'; text: string }
  | { kind: 'progress'; label: string; amounts: string; percent: number; fill: number; tone: Tone | 'accent-gradient' }
  | { kind: 'stats'; chips: StatChip[] }
  | { kind: 'event'; time: string; type: string; detail: string; tone: Tone }
  | { kind: 'points'; points: string; tone: Tone; text: string }
  | { kind: 'item'; text: string }
  | { kind: 'plain'; text: string };

const ID_LINE = /^ID:\s*[0-9a-f]{6,}$/i;
const RULE = /^[═─—=_-]{6,}$/;
const HEADING = /^(#{1,4})\s+(.+)$/;
const SECTION = /^\s*(\S{1,3})\s*\*([^*]+)\*\s*\1\s*$/u;
const PROGRESS = /^(.+?):\s*`([█░]+)`\s*(-?\d+)\s*\/\s*(-?\d+)\s*\(\s*(-?\d+)\s*%\s*\)$/;
const STAT = /(\S{1,3}?)\s*([A-Z]{2,4}):\s*`(-?\d+)`/gu;
const EVENT = /^\s*\[([^\]]{4,20})\]\s*([A-Z_]+\.[A-Z_]+)(?:\s*—\s*(.*))?$/;
const POINTS = /^\s*([+-]\d+)\s*EXP\s*—\s*(.+)$/;

const grouped = new Intl.NumberFormat('pt-BR');

function statChips(line: string): StatChip[] {
  return Array.from(line.matchAll(STAT), ([, symbol, code, value]) => ({ symbol, code, value }));
}

/** What one line of a text block is, tested in a fixed order on the trimmed line. */
export function classifyReplyLine(raw: string): ReplyLine {
  const line = raw.trim();
  if (!line) return { kind: 'blank' };
  if (ID_LINE.test(line)) return { kind: 'dropped' };
  if (RULE.test(line)) return { kind: 'rule' };
  const heading = HEADING.exec(line);
  if (heading) return { kind: 'heading', level: heading[1].length, text: heading[2].replace(/:\s*$/, '') };
  const section = SECTION.exec(line);
  if (section) return { kind: 'section', text: `${section[1]} ${section[2].trim()}` };
  const progress = PROGRESS.exec(line);
  if (progress) {
    const [, label, , current, max, percent] = progress;
    const pct = Number(percent);
    return {
      kind: 'progress',
      label,
      amounts: `${grouped.format(Number(current))}/${grouped.format(Number(max))}`,
      percent: pct,
      fill: Math.min(100, Math.max(0, pct)),
      tone: progressTone(label),
    };
  }
  const chips = statChips(line);
  if (chips.length >= 2) return { kind: 'stats', chips };
  const event = EVENT.exec(line);
  if (event) return { kind: 'event', time: event[1], type: event[2], detail: event[3] ?? '', tone: eventTone(event[2]) };
  const points = POINTS.exec(line);
  if (points) {
    const n = Number(points[1]);
    return { kind: 'points', points: n >= 0 ? `+${Math.abs(n)}` : String(n), tone: n >= 0 ? 'ok' : 'bad', text: points[2] };
  }
  if (/^[-•] /.test(line)) return { kind: 'item', text: line };
  return { kind: 'plain', text: line };
}
