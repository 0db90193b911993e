import { errorMessage } from '../errors/error-message';

/** The object the host injects into its own top frame (see docs/host-bridge.md). */
export interface HostBridge {
  invoke(command: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): (() => void) | Promise<() => void>;
  /** "software" when the machine has no GPU the web view could use; older hosts leave it out. */
  readonly graphics?: 'software' | 'unknown';
}

declare global {
  interface Window {
    __ORVEL_HOST__?: HostBridge;
  }
}

export const HOST_UNAVAILABLE = 'O app nativo não está disponível nesta janela.';

export interface InvokeOptions {
  /** False for calls whose failures the caller shows in its own way (the update control). */
  report?: boolean;
}

/** Shows a failure in the native error banner (window event `native:error`). */
export function reportNativeError(error: unknown): void {
  window.dispatchEvent(new CustomEvent('native:error', { detail: errorMessage(error) }));
}

export function hostAvailable(): boolean {
  return typeof window.__ORVEL_HOST__?.invoke === 'function';
}

/** The host knows 3D would be rasterised in software here (some web views hide the rasteriser from the page). */
export function hostReportsSoftware3d(): boolean {
  return window.__ORVEL_HOST__?.graphics === 'software';
}

/**
 * Runs one host command. Resolves with its JSON result; rejects with an Error whose
 * message is the host's plain failure text, after reporting it to the banner.
 */
export async function invokeHost<T = unknown>(
  command: string,
  args: Record<string, unknown> = {},
  options: InvokeOptions = {},
): Promise<T> {
  try {
    const host = window.__ORVEL_HOST__;
    if (!host || typeof host.invoke !== 'function') throw new Error(HOST_UNAVAILABLE);
    return (await host.invoke(command, args)) as T;
  } catch (failure) {
    const error = failure instanceof Error ? failure : new Error(errorMessage(failure));
    if (options.report !== false) reportNativeError(error);
    throw error;
  }
}

/** Subscribes to a host event; the returned function unsubscribes. Without a host it does nothing. */
export function listenHost<T = unknown>(event: string, handler: (payload: T) => void): () => void {
  const host = window.__ORVEL_HOST__;
  if (!host || typeof host.listen !== 'function') return () => {};
  let stopped = false;
  let unlisten: (() => void) | null = null;
  try {
    const answer = host.listen(event, (payload) => handler(payload as T));
    if (typeof answer === 'function') {
      unlisten = answer;
    } else {
      Promise.resolve(answer).then(
        (late) => (stopped ? late() : (unlisten = late)),
        reportNativeError,
      );
    }
  } catch (error) {
    reportNativeError(error);
  }
  return () => {
    stopped = true;
    unlisten?.();
    unlisten = null;
  };
}
