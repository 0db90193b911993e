export interface Narration {
  status?: string | null;
  enabled?: boolean;
  operation_id?: string | number | null;
  chapters?: { title?: string; text?: string }[];
  completed_parts?: number;
  total_parts?: number;
  error?: { message?: string } | null;
}

export const IN_PROGRESS = ['QUEUED', 'SCRIPTING', 'SYNTHESIZING'];
export const inProgress = (narration: Narration | null) => IN_PROGRESS.includes(narration?.status ?? '');

/** Polls slow down with each failure in a row, to at most 15 s. */
export const pollDelay = (failures: number) => Math.min(15_000, 2000 * (failures + 1));
/** These failures mean polling cannot succeed later: the narration is cleared instead. */
export const FINAL_POLL_STATUSES = [401, 403, 404, 499];

export function progressLine(narration: Narration): string {
  const line =
    narration.status === 'SCRIPTING'
      ? 'O professor está preparando a explicação.'
      : narration.status === 'SYNTHESIZING'
        ? `Preparando áudio: ${narration.completed_parts ?? 0} de ${narration.total_parts} partes.`
        : 'A preparação vai começar em instantes.';
  return `${line} Você pode sair desta tela e voltar depois.`;
}

export function prepareLabel(state: { checking: boolean; preparing: boolean; narration: Narration | null }): string {
  if (state.checking) return 'Verificando áudio…';
  if (state.preparing || inProgress(state.narration)) return 'Preparando aula…';
  if (state.narration?.status === 'ERROR') return 'Tentar novamente';
  return 'Preparar áudio';
}
