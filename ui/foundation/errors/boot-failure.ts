import { errorMessage } from './error-message';

/** Replaces whatever rendered with the single start-up failure line. */
export function showBootFailure(root: HTMLElement, error: unknown): void {
  root.textContent = `Não foi possível iniciar o app: ${errorMessage(error)}`;
  root.setAttribute('role', 'alert');
}
