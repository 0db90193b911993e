import type { GenerationOperation, StudyLesson, StudyTrack } from './study-records';

export const DEFAULT_LEVEL_LABELS: Record<string, string> = {
  1: 'Rank E', 2: 'Rank E+', 3: 'Rank D', 4: 'Rank D+', 5: 'Rank C',
  6: 'Rank C+', 7: 'Rank B', 8: 'Rank B+', 9: 'Rank A', 10: 'Rank S',
};

export function levelLabel(labels: Record<string, string>, level: number | string | undefined): string {
  if (level === undefined) return '?';
  return labels[level as number] ?? labels[String(level)] ?? '?';
}

export const sameId = (a: unknown, b: unknown) => a !== undefined && a !== null && String(a) === String(b);

export const waitingLessons = (track: StudyTrack) => Math.max(0, (track.lessons_generated ?? 0) - (track.lessons_answered ?? 0));

/** The lesson's place in its track, counted back from the newest lesson written. */
export function lessonNumber(lesson: StudyLesson | null | undefined, track: StudyTrack | null | undefined, lessons: StudyLesson[]): number | null {
  if (!lesson || track?.lessons_generated === undefined || track.lessons_generated === null) return null;
  const date = lesson.lesson_date ?? '';
  const later = lessons.filter((other) => (other.lesson_date ?? '') > date).length;
  return Math.max(1, track.lessons_generated - later);
}

export function studyDuration(seconds: number | null | undefined): string {
  if (seconds === null || seconds === undefined || !Number.isFinite(seconds)) return '';
  const minutes = Math.max(1, Math.round(seconds / 60));
  return minutes >= 60 ? `${Math.floor(minutes / 60)}h ${minutes % 60}min` : `${minutes}min`;
}

const SAO_PAULO_DAY = new Intl.DateTimeFormat('en-CA', { timeZone: 'America/Sao_Paulo', year: 'numeric', month: '2-digit', day: '2-digit' });

/** Today's date in São Paulo as YYYY-MM-DD: lessons are dated on the service's calendar, not the device's. */
export const saoPauloDay = (now: Date) => SAO_PAULO_DAY.format(now);

export const isOverdue = (lesson: StudyLesson, now: Date) => Boolean(lesson.lesson_date) && lesson.lesson_date! < saoPauloDay(now);

export const percent = (value: number | undefined) => `${Math.round((value ?? 0) * 100)}%`;

export function trackCardLine(track: StudyTrack, label: string): string {
  let line = `nv ${track.level}/10 · ${label} · ${track.lessons_answered ?? 0} lições`;
  line += (track.total_questions ?? 0) > 0 ? ` · ${percent(track.accuracy)} de acerto` : ' · sem histórico';
  if ((track.streak_days ?? 0) > 1) line += ` · ${track.streak_days}d seguidos`;
  return line;
}

export const waitingChip = (count: number) => (count === 1 ? '1 lição esperando' : `${count} lições esperando`);

// Lesson generation operation

export const inProgress = (operation: GenerationOperation | null | undefined) =>
  operation?.status === 'QUEUED' || operation?.status === 'RUNNING';

/** Seconds before the next poll: the service's hint, never below two seconds. */
export const pollDelaySeconds = (operation: Pick<GenerationOperation, 'poll_after_seconds'> | null | undefined) =>
  Math.max(2, operation?.poll_after_seconds || 2);

const STAGE_TEXTS: Record<string, string> = {
  PREPARING: 'Consultando fontes e preparando a lição',
  GENERATING: 'Escrevendo a aula',
  VERIFYING: 'Conferindo as questões',
  SAVING: 'Salvando a lição',
};

export function bannerLines(operation: GenerationOperation | null, starting: boolean): [string, string] {
  if (operation?.status === 'FAILED') {
    return ['A lição ainda não ficou pronta', operation.error?.message || 'Não foi possível concluir a preparação. Tente novamente.'];
  }
  const busy = starting || inProgress(operation);
  let first = 'Preparando a próxima lição';
  if (starting) first = 'Solicitando a próxima lição';
  else if (operation?.status === 'QUEUED') first = 'Aguardando o início da preparação';
  else if (operation?.status === 'RUNNING') first = STAGE_TEXTS[operation.progress?.stage ?? ''] ?? 'Preparando a próxima lição';
  return [first, busy ? 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.' : 'O andamento será atualizado assim que a conexão voltar.'];
}

/** The operation named by a 409 is taken over only when it writes a lesson for this same track. */
export const adoptable = (operation: GenerationOperation | null | undefined, trackId: unknown) =>
  Boolean(operation) && operation!.kind === 'GENERATE_LESSON' && sameId(operation!.track_id, trackId);

export function conflictOperationId(detail: unknown): string | number | null {
  if (detail && typeof detail === 'object' && 'operation_id' in detail) {
    const id = (detail as { operation_id: unknown }).operation_id;
    if (typeof id === 'string' || typeof id === 'number') return id;
  }
  return null;
}

export type SourceIcon = 'document' | 'video' | 'pen' | 'file';
export function sourceIcon(title: string): SourceIcon {
  const lower = title.toLowerCase();
  if (lower.endsWith('.pdf')) return 'document';
  if (lower.includes('youtu')) return 'video';
  if (lower.endsWith('.png') || lower.includes('anotação') || lower.includes('anotacao')) return 'pen';
  return 'file';
}

export const statusOf = (value: string | undefined) => (value ?? '').toUpperCase();
