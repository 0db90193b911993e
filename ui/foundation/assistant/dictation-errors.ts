export const MICROPHONE_REFUSED = 'Permita o microfone nas configurações para usar o ditado.';
export const RECOGNITION_STOPPED = 'O reconhecimento parou. Você pode gravar novamente para transcrever.';
export const RECORDING_UNSUPPORTED = 'Este ambiente não permite gravação. Você pode usar o ditado do teclado.';
export const RECORDING_FAILED = 'A gravação falhou. Seu rascunho foi preservado.';

const PERMISSION_CODES = new Set(['not-allowed', 'service-not-allowed', 'permission']);
export const isPermissionError = (error: DictationError) => PERMISSION_CODES.has(error.code);

export interface DictationError {
  readonly code: string;
  readonly message: string;
}

/** The user-facing error for a recognition or microphone failure code. */
export function dictationError(code: string, message?: string): DictationError {
  return { code, message: message ?? (PERMISSION_CODES.has(code) ? MICROPHONE_REFUSED : RECOGNITION_STOPPED) };
}
