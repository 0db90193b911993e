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

const ID_SUFFIX = /\s*\(\s*ID:\s*[0-9a-f]+\s*\)\s*$/i;
const CARD_LINE = /^\s*[-•]\s*\((\d+)\)\s*(.+?)\s*\[([^\]]+)\]\s*(?:—\s*(venceu|vence)\s*(.+?))?\s*$/;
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
  const m = CARD_LINE.exec(line.replace(ID_SUFFIX, ''));
  if (!m) return null;
  const [, difficulty, title, list, word, deadline] = m;
  const item = { difficulty: Number(difficulty), title, list, due: null, ago: null, overdue: null };
  if (word === undefined || deadline === undefined) return item;
  const past = word === 'venceu';
  return { ...item, due: dueText(deadline), ago: relativeText(deadline, past), overdue: past };
}
