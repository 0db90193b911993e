function two(value: number): string {
  return String(value).padStart(2, '0');
}

/** "Bom dia, Ana." — the first word of the name, left out when it looks like an e-mail. */
export function greeting(now: Date, name: string | null | undefined): string {
  const hour = now.getHours();
  const base = hour < 5 ? 'Boa noite' : hour < 12 ? 'Bom dia' : hour < 18 ? 'Boa tarde' : 'Boa noite';
  const trimmed = (name ?? '').trim();
  const first = trimmed && !trimmed.includes('@') ? trimmed.split(/\s+/)[0] : '';
  return first ? `${base}, ${first}.` : `${base}.`;
}

/** Time from now to the end of the local day, "{h}h {mm}m". */
export function timeLeftToday(now: Date): string {
  const end = new Date(now);
  end.setHours(23, 59, 59, 999);
  const minutes = Math.round((end.getTime() - now.getTime()) / 60_000);
  return `${Math.floor(minutes / 60)}h ${two(minutes % 60)}m`;
}

/** "NÚCLEO · SEG, 14 DEZ · 09:05" */
export function nucleoEyebrow(now: Date): string {
  const day = new Intl.DateTimeFormat('pt-BR', { weekday: 'short', day: '2-digit', month: 'short' })
    .format(now)
    .replace(/\./g, '')
    .toUpperCase();
  return `NÚCLEO · ${day} · ${two(now.getHours())}:${two(now.getMinutes())}`;
}

/** Today's local date as YYYY-MM-DD, the key of the daily activity. */
export function localDate(now: Date): string {
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

/** Fill of a meter in percent, safe against a zero or missing target. */
export function meterPercent(value: number | null | undefined, target: number | null | undefined): number {
  return Math.min(100, ((value ?? 0) / Math.max(1, target ?? 0)) * 100);
}
