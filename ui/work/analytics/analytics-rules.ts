// The progress page's pure rules: labels and tones, the capacity gauge, sprint names and the download figures.

export type Tone = 'accent' | 'ok' | 'warning' | 'bad' | 'gold' | 'info' | 'neutral' | 'magic' | 'orange';

/** CSS colour of a tone, from the theme's variables. */
export const TONE_COLOUR: Readonly<Record<Tone, string>> = {
  accent: 'var(--color-accent)',
  ok: 'var(--ok)',
  warning: 'var(--warn)',
  bad: 'var(--bad)',
  gold: 'var(--gold)',
  info: 'var(--info)',
  neutral: 'var(--color-text-muted)',
  magic: 'oklch(0.72 0.17 310)',
  orange: 'oklch(0.8 0.13 55)',
};

const label = (table: Readonly<Record<string, string>>) => (key: string) => table[key] ?? key;

export const questTypeLabel = label({ DAILY: 'Diária', EMERGENCY: 'Emergência', WEEKLY: 'Semanal', CHALLENGE: 'Desafio', BOSS: 'Boss' });
export const questTypeTone = (type: string): Tone =>
  (({ DAILY: 'accent', EMERGENCY: 'bad', WEEKLY: 'info', CHALLENGE: 'warning', BOSS: 'magic' }) as Record<string, Tone>)[type] ?? 'accent';
export const pointSourceLabel = label({
  quest_completed: 'Meta',
  card_completed: 'Card',
  recurring_quest_day: 'Recorrente',
  recurring_quest_complete: 'Recorrente (Bônus)',
  bootstrap: 'Bootstrap',
  shadow_mission: 'Missão Automação',
});
export const noteCategoryLabel = label({
  ideia: 'Ideias',
  reflexao: 'Reflexões',
  lembrete: 'Lembretes',
  reuniao: 'Reuniões',
  referencia: 'Referências',
  diario: 'Diário',
  geral: 'Geral',
});
export const platformLabel = label({ 'darwin-aarch64': 'Mac · Apple Silicon', 'windows-x86_64': 'Windows · x64', 'linux-x86_64': 'Linux · x64' });
export const channelLabel = label({ site: 'Site', direct: 'Link direto', updater: 'Atualização' });

const CATEGORY_TONES: Readonly<Record<string, Tone>> = {
  ideia: 'gold',
  reflexao: 'accent',
  lembrete: 'orange',
  reuniao: 'info',
  referencia: 'ok',
  diario: 'info',
  geral: 'neutral',
};
const CATEGORY_CYCLE: readonly Tone[] = ['accent', 'gold', 'info', 'ok', 'orange', 'magic', 'neutral'];

/** A category's colour: its own, or by its position the next of the seven-colour cycle. */
export function categoryColour(category: string, position: number): string {
  if (category === 'diario') return 'oklch(0.8 0.12 165)';
  const tone = CATEGORY_TONES[category] ?? CATEGORY_CYCLE[position % CATEGORY_CYCLE.length];
  return TONE_COLOUR[tone];
}

export const WIP_CAPACITY = 25;
export const WIP_WARNING_POINTS = 20;

/** Work in progress against the capacity of 25 points. */
export function wipCapacity(points: number): { percent: number; state: string; tone: Tone; text: string } {
  const percent = Math.min(100, (points / WIP_CAPACITY) * 100);
  const [state, tone]: [string, Tone] = percent > 80 ? ['Sobrecarregado', 'bad'] : percent > 50 ? ['Atenção', 'warning'] : ['Saudável', 'ok'];
  return { percent, state, tone, text: `${state}: ${Math.round(percent)}% da capacidade` };
}

/** "Sprint 12/2025" is drawn as "Sprint 12". */
export const sprintLabel = (name: string) => name.replace(/\/\d{4}/g, '');

/** "2026-03-14" → "03-14". */
export const fromMonth = (date: string) => date.slice(5);

export interface DownloadRow {
  day: string;
  platform: string;
  version: string;
  channel: string;
  started: number;
  completed: number;
  requests: number;
  automated?: boolean;
}

export interface DownloadMetrics {
  rows?: DownloadRow[];
  page_views?: { views: number; automated?: boolean }[];
  tracking_started_at?: string | null;
}

const sum = <T>(items: readonly T[], value: (item: T) => number) => items.reduce((total, item) => total + (Number(value(item)) || 0), 0);

/** The four cards, the partial-transfer line and the automated count; automated rows never count in the cards. */
export function downloadFigures(metrics: DownloadMetrics) {
  const rows = metrics.rows ?? [];
  const human = rows.filter((row) => !row.automated);
  const visitors = human.filter((row) => row.channel !== 'updater');
  const updates = human.filter((row) => row.channel === 'updater');
  const visitorStarted = sum(visitors, (row) => row.started);
  const visitorCompleted = sum(visitors, (row) => row.completed);
  return {
    pageViews: sum((metrics.page_views ?? []).filter((views) => !views.automated), (views) => views.views),
    visitorStarted,
    visitorCompleted,
    updatesStarted: sum(updates, (row) => row.started),
    partial: visitorStarted - visitorCompleted,
    extraRequests: sum(visitors, (row) => row.requests) - visitorStarted,
    updatesCompleted: sum(updates, (row) => row.completed),
    automatedStarted: sum(rows.filter((row) => row.automated), (row) => row.started),
  };
}

/** One row per platform, version and channel (human rows), summed, in order of first appearance. */
export function downloadsByOrigin(rows: readonly DownloadRow[]) {
  const groups = new Map<string, { platform: string; version: string; channel: string; started: number; completed: number }>();
  for (const row of rows) {
    if (row.automated) continue;
    const key = `${row.platform}|${row.version}|${row.channel}`;
    const group = groups.get(key) ?? { platform: row.platform, version: row.version, channel: row.channel, started: 0, completed: 0 };
    group.started += Number(row.started) || 0;
    group.completed += Number(row.completed) || 0;
    groups.set(key, group);
  }
  return [...groups.values()];
}

/** Visitor downloads per day, newest first, the day written day/month/year. */
export function visitorDownloadsByDay(rows: readonly DownloadRow[]) {
  const days = new Map<string, { started: number; completed: number }>();
  for (const row of rows) {
    if (row.automated || row.channel === 'updater') continue;
    const day = days.get(row.day) ?? { started: 0, completed: 0 };
    day.started += Number(row.started) || 0;
    day.completed += Number(row.completed) || 0;
    days.set(row.day, day);
  }
  return [...days.entries()]
    .sort(([a], [b]) => b.localeCompare(a))
    .map(([day, counts]) => ({ day: day.split('-').reverse().join('/'), ...counts }));
}

export const number = (value: number) => value.toLocaleString('pt-BR');
