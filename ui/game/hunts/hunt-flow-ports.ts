import type { HuntRecord } from './hunt-record';
import type { CompletionResponse } from './project-messages';

export interface DialogOptions {
  title?: string;
  confirmLabel?: string;
  cancelLabel?: string;
  destructive?: boolean;
}

/** The shared alert and confirm dialogs; each resolves true when confirmed. */
export interface DialogPort {
  showAlert(message: string, options?: DialogOptions): Promise<boolean>;
  showConfirm(message: string, options?: DialogOptions): Promise<boolean>;
}

/** The service calls of the hunt flows, named as in the API client. */
export interface HuntServicePort {
  startHunt(cardId: string, minutes: number): Promise<unknown>;
  completeHunt(cardId: string, minutes: number, moveToDone: boolean, sessionId?: string): Promise<unknown>;
  abortHunt(cardId: string, cardName: string, planned: number, elapsed: number): Promise<unknown>;
  moveBoardCard(cardId: string, list: string): Promise<unknown>;
}

/** What a flow needs from the hunt provider's state. */
export interface HuntFlowPorts {
  dialogs: DialogPort;
  service: HuntServicePort;
  /** Stores the record (null removes it) and publishes it to the provider. */
  saveRecord(record: HuntRecord | null): void;
  /** Removes the record only while it is still the hunt with this session id. */
  clearRecord(sessionId: string): void;
  notice(text: string): void;
  now(): number;
}

export type { CompletionResponse };

/** A request that failed because the session changed while it ran never happened for the user. */
export function sessionChanged(error: unknown): boolean {
  return typeof error === 'object' && error !== null && (error as { status?: unknown }).status === 499;
}
