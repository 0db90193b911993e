export type Urgency = 'overdue' | 'urgent' | 'soon' | 'future';
export type Tone = 'bad' | 'warning' | 'gold' | 'neutral';

export interface DeadlineBadge {
  urgency: Urgency;
  tone: Tone;
  relative: string;
  date: string;
  /** "Venceu …" or "Prazo …" with the relative and date texts. */
  text: string;
  title: string;
}

const TONES: Record<Urgency, Tone> = { overdue: 'bad', urgent: 'warning', soon: 'gold', future: 'neutral' };

function two(value: number): string {
  return String(value).padStart(2, '0');
}

function sameDay(a: Date, b: Date): boolean {
  return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate();
}

export function deadlineBadge(due: string | null | undefined, now: number): DeadlineBadge | null {
  if (!due) return null;
  const time = Date.parse(due);
  if (Number.isNaN(time)) return null;
  const minutes = Math.round((time - now) / 60_000);
  const overdue = time < now;
  const urgency: Urgency = overdue ? 'overdue' : minutes <= 1440 ? 'urgent' : minutes <= 4320 ? 'soon' : 'future';
  let relative: string;
  if (overdue) {
    const hours = Math.abs(Math.floor(minutes / 60));
    relative = hours >= 24 ? `${Math.floor(hours / 24)}d atrás` : `${hours}h atrás`;
  } else if (minutes < 60) {
    relative = `em ${minutes}min`;
  } else if (minutes < 1440) {
    relative = `em ${Math.floor(minutes / 60)}h`;
  } else {
    relative = `em ${Math.floor(minutes / 1440)}d`;
  }
  const when = new Date(time);
  const clock = `${two(when.getHours())}:${two(when.getMinutes())}`;
  const date = sameDay(when, new Date(now)) ? clock : `${two(when.getDate())}/${two(when.getMonth() + 1)} ${clock}`;
  return {
    urgency,
    tone: TONES[urgency],
    relative,
    date,
    text: `${overdue ? 'Venceu ' : 'Prazo '}${relative} · ${date}`,
    title: `Prazo: ${date}`,
  };
}
