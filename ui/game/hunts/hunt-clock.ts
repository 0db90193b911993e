import type { HuntRecord } from './hunt-record';

export interface HuntClock {
  elapsedSeconds: number;
  elapsedMinutes: number;
  remainingSeconds: number;
  expired: boolean;
  /** Elapsed beyond the planned time, 0 while running. */
  overtimeSeconds: number;
  /** Share of the planned time gone, 0..100. */
  progress: number;
  /** Remaining time while running, "+" and the overtime once expired. */
  text: string;
}

/** MM:SS with at least two minute digits; minutes never wrap at 60. */
export function formatClock(totalSeconds: number): string {
  const seconds = Math.max(0, Math.floor(totalSeconds));
  const minutes = Math.floor(seconds / 60);
  return `${String(minutes).padStart(2, '0')}:${String(seconds % 60).padStart(2, '0')}`;
}

export function huntClock(record: Pick<HuntRecord, 'startedAt' | 'plannedMinutes'>, now: number): HuntClock {
  const elapsedSeconds = Math.max(0, Math.floor((now - record.startedAt) / 1000));
  const plannedSeconds = Math.max(0, record.plannedMinutes * 60);
  const remainingSeconds = Math.max(0, plannedSeconds - elapsedSeconds);
  const expired = remainingSeconds === 0;
  const overtimeSeconds = expired ? elapsedSeconds - plannedSeconds : 0;
  return {
    elapsedSeconds,
    elapsedMinutes: Math.floor(elapsedSeconds / 60),
    remainingSeconds,
    expired,
    overtimeSeconds,
    progress: plannedSeconds > 0 ? Math.min(100, (elapsedSeconds / plannedSeconds) * 100) : 0,
    text: expired ? `+${formatClock(overtimeSeconds)}` : formatClock(remainingSeconds),
  };
}
