import { nextOfAny } from '../../foundation/text/next-index';

export interface CardItem {
  difficulty: number;
  title: string;
  list: string;
  /** "dd/mm hh:mm", or null when the deadline text holds no date. */
  due: string | null;
  /** Relative text such as "em 2 dias" or "há 5h", or null. */
  ago: string | null;
  /** null when the line has no deadline. */
  overdue: boolean | null;
}

// The card line's shape is "^\s*[-•]\s*\((\d+)\)\s*(.+?)\s*\[([^\]]+)\]\s*(?:—\s*(venceu|vence)\s*(.+?))?\s*$"
// after a trailing "(ID: hex)" is removed. As one regular expression it retries the column
// from every "[" and takes quadratic time on a line full of them, so it is matched in steps
// that look each position up once.
const ID_SUFFIX = /^\(\s*ID:\s*[0-9a-f]+\s*\)\s*$/i;
const CARD_START = /^\s*[-•]\s*\((\d+)\)/;
const LINE_END = /[\r\u2028\u2029]/;
const isSpace = (character: string) => /\s/.test(character);

function withoutIdSuffix(line: string): string {
  const open = line.lastIndexOf('(');
  if (open < 0 || !ID_SUFFIX.test(line.slice(open))) return line;
  return line.slice(0, open).trimEnd();
}

interface Deadline {
  word: 'venceu' | 'vence';
  text: string;
}

/** What follows the column: nothing but spaces (undefined), a deadline, or null when neither. */
function tailAfter(line: string, from: number): Deadline | undefined | null {
  let i = from;
  while (i < line.length && isSpace(line[i])) i++;
  if (i === line.length) return undefined;
  if (line[i] !== '—') return null;
  i++;
  while (i < line.length && isSpace(line[i])) i++;
  for (const word of ['venceu', 'vence'] as const) {
    if (!line.startsWith(word, i)) continue;
    const rest = line.slice(i + word.length);
    if (rest.length === 0) continue;
    // "\s*(.+?)\s*$": the spaces around go, but at least one character stays.
    return { word, text: rest.trim() || rest[rest.length - 1] };
  }
  return null;
}

interface CardParts {
  difficulty: string;
  title: string;
  list: string;
  deadline: Deadline | undefined;
}

function matchCardLine(line: string): CardParts | null {
  const start = CARD_START.exec(line);
  if (!start || LINE_END.test(line)) return null;
  const afterNumber = start[0].length;
  let titleFrom = afterNumber;
  while (titleFrom < line.length && isSpace(line[titleFrom])) titleFrom++;
  const nextClose = nextOfAny(line, ']');
  const tails = new Map<number, Deadline | undefined | null>();
  // The column opened by the "[" at `open`: its text runs to the next "]" (at least one
  // character) and only spaces or a deadline may follow. Each "]" is looked at once.
  const columnAt = (open: number): CardParts | null => {
    const close = nextClose[open + 1];
    if (close === line.length || close === open + 1) return null;
    if (!tails.has(close)) tails.set(close, tailAfter(line, close + 1));
    const tail = tails.get(close);
    if (tail === null) return null;
    return { difficulty: start[1], title: '', list: line.slice(open + 1, close), deadline: tail };
  };
  // The title is the shortest non-empty text before such a "[", its trailing spaces dropped.
  for (let open = line.indexOf('[', titleFrom + 1); open >= 0; open = line.indexOf('[', open + 1)) {
    const column = columnAt(open);
    if (column) return { ...column, title: line.slice(titleFrom, open).trimEnd() };
  }
  // Failing that, the spaces before the title give one back: a title of one space, when the
  // line's first "[" stands right after them.
  if (titleFrom > afterNumber && line[titleFrom] === '[') {
    const column = columnAt(titleFrom);
    if (column) return { ...column, title: line[titleFrom - 1] };
  }
  return null;
}

const ISO_DATE_TIME = /(\d{4})-(\d{1,2})-(\d{1,2})T(\d{1,2}):(\d{2})/;
const DAY_MONTH_TIME = /\d{1,2}\/\d{1,2}\s+\d{1,2}:\d{2}/;
const HOURS = /\(\s*(?:em\s*)?(\d+(?:[.,]\d+)?)\s*h\s*(?:atrás)?\s*\)/i;

const two = (digits: string) => digits.padStart(2, '0');

function dueText(deadline: string): string | null {
  const iso = ISO_DATE_TIME.exec(deadline);
  if (iso) return `${two(iso[3])}/${two(iso[2])} ${two(iso[4])}:${iso[5]}`;
  return DAY_MONTH_TIME.exec(deadline)?.[0] ?? null;
}

function relativeText(deadline: string, past: boolean): string | null {
  const hours = HOURS.exec(deadline);
  if (!hours) return null;
  const h = Number(hours[1].replace(',', '.'));
  const days = Math.floor(h / 24);
  const span = days >= 2 ? `${days} dias` : days === 1 ? '1 dia' : `${Math.round(h)}h`;
  return `${past ? 'há' : 'em'} ${span}`;
}

/** A card listing line such as "- (3) Título [Doing] — vence 2025-03-10T23:59 (em 50h)", or null. */
export function parseCardLine(line: string): CardItem | null {
  const m = matchCardLine(withoutIdSuffix(line));
  if (!m) return null;
  const item = { difficulty: Number(m.difficulty), title: m.title, list: m.list, due: null, ago: null, overdue: null };
  if (!m.deadline) return item;
  const past = m.deadline.word === 'venceu';
  return { ...item, due: dueText(m.deadline.text), ago: relativeText(m.deadline.text, past), overdue: past };
}
