export interface ExpLogEntry {
  id: string | number;
  created_at?: string | null;
  amount: number;
  source?: string | null;
  source_detail?: string | null;
  attributes_affected?: Record<string, number> | null;
}

export interface DayTotal {
  day: string;
  label: string;
  total: number;
}

/** Points summed per day, the last 14 days present in the log, oldest first. */
export function dailyTotals(entries: ExpLogEntry[]): DayTotal[] {
  const totals = new Map<string, number>();
  for (const entry of entries) {
    const day = entry.created_at ? entry.created_at.slice(0, 10) : 'unknown';
    totals.set(day, (totals.get(day) ?? 0) + (Number(entry.amount) || 0));
  }
  return [...totals.keys()]
    .sort()
    .slice(-14)
    .map((day) => ({ day, label: day.slice(5, 10), total: totals.get(day) ?? 0 }));
}

export function entryAmount(amount: number): string {
  return amount >= 0 ? `+${amount}` : String(amount);
}

export function entrySource(entry: ExpLogEntry): string {
  return entry.source_detail || entry.source || '?';
}

export function entryAttributes(entry: ExpLogEntry): string {
  return Object.entries(entry.attributes_affected ?? {})
    .map(([name, gain]) => `${name}+${gain}`)
    .join(', ');
}
