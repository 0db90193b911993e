/** The app has no microphone settings of its own: the host asks for the microphone when the app starts. */
export const MICROPHONE_REFUSED =
  'O orvel está sem acesso ao microfone. Para usar o ditado, feche e abra o app de novo e aceite o pedido de acesso ao microfone.';
export const RECOGNITION_STOPPED = 'O reconhecimento parou. Você pode gravar novamente para transcrever.';
export const RECORDING_UNSUPPORTED = 'Este ambiente não permite gravação. Você pode usar o ditado do teclado.';
export const RECORDING_FAILED = 'A gravação falhou. Seu rascunho foi preservado.';

const PERMISSION_CODES = new Set(['not-allowed', 'service-not-allowed', 'permission']);

export interface DictationError {
  readonly code: string;
  readonly message: string;
}

/** The user-facing error for a recognition or microphone failure code. */
export function dictationError(code: string, message?: string): DictationError {
  return { code, message: message ?? (PERMISSION_CODES.has(code) ? MICROPHONE_REFUSED : RECOGNITION_STOPPED) };
}
