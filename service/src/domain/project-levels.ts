// A project's level grows with the focus minutes logged on it; level 10 is the last.
const LEVEL_STARTS = [0, 60, 180, 360, 600, 900, 1320, 1800, 2400, 3000];
const LEVEL_LABELS = ['Semente', 'Broto', 'Muda', 'Raiz', 'Tronco', 'Galhos', 'Copa', 'Bosque', 'Floresta', 'Lenda'];
export const MAX_PROJECT_LEVEL = LEVEL_STARTS.length;

export function projectLevel(totalMinutes: number) {
  const total = Math.max(0, Math.floor(totalMinutes));
  let level = 1;
  while (level < MAX_PROJECT_LEVEL && total >= LEVEL_STARTS[level]) level += 1;
  if (level === MAX_PROJECT_LEVEL) {
    return { level, level_label: LEVEL_LABELS[level - 1], progress_percent: 100, minutes_to_next: null };
  }
  const start = LEVEL_STARTS[level - 1];
  const next = LEVEL_STARTS[level];
  return {
    level,
    level_label: LEVEL_LABELS[level - 1],
    progress_percent: Math.floor(((total - start) / (next - start)) * 100),
    minutes_to_next: next - total,
  };
}

/** The one-time reward of a goal set `target` minutes against a project at `total`: only future minutes count. */
export const goalReward = (target: number, total: number) => Math.max(5, Math.min(50, Math.floor((target - total) / 6)));
