// What the quest log and the wishes both show of a recurring quest.

const RECURRENCE_LABELS: Record<string, string> = {
  DAILY: 'Todo dia',
  WEEKDAY: 'Seg-Sex',
  WEEKLY: 'Semanal',
  BIWEEKLY: 'Quinzenal',
  CUSTOM: 'Custom',
};

export function recurrenceLabel(recurrence: string | null | undefined): string {
  return (recurrence && RECURRENCE_LABELS[recurrence]) ?? recurrence ?? '';
}

/** Whole percent of the days done; 0 when there are no days to do. */
export function dayPercent(current: number | null | undefined, total: number | null | undefined): number {
  return total && total > 0 ? Math.round(((current ?? 0) / total) * 100) : 0;
}
