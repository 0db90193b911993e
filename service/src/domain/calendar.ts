// Days are counted in the machine's local time, which is the user's time for a local stand-in.
export function localDay(at: Date = new Date()): string {
  const pad = (value: number) => String(value).padStart(2, '0');
  return `${at.getFullYear()}-${pad(at.getMonth() + 1)}-${pad(at.getDate())}`;
}

export function shiftDay(day: string, days: number): string {
  const [year, month, date] = day.split('-').map(Number);
  return localDay(new Date(year, month - 1, date + days));
}

/** How many days in a row, ending today or yesterday, are among `days`: a missed day starts again from 0. */
export function consecutiveDays(days: Iterable<string>, today = localDay()): number {
  const done = new Set(days);
  let day = done.has(today) ? today : shiftDay(today, -1);
  let streak = 0;
  while (done.has(day)) {
    streak += 1;
    day = shiftDay(day, -1);
  }
  return streak;
}
