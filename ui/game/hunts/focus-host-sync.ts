import type { HuntRecord } from './hunt-record';

/** What the main window asks of the host for the focus window and its alert. */
export interface FocusHostPort {
  /** True only when notifications are already allowed; never asks the user. */
  notificationsGranted(): Promise<boolean>;
  scheduleFocus(deadline: number | null): Promise<void>;
  setFocusWidget(active: boolean): Promise<void>;
  reportError(error: unknown): void;
}

export function plannedEnd(record: Pick<HuntRecord, 'startedAt' | 'plannedMinutes'>): number {
  return Math.floor(record.startedAt + record.plannedMinutes * 60_000);
}

/**
 * Returns the function to call on every change of the record. Each call runs after the previous
 * one has settled, so the host always ends holding the deadline and window state of the latest record.
 */
export function createFocusHostSync(port: FocusHostPort, now: () => number = Date.now) {
  let chain: Promise<void> = Promise.resolve();

  async function apply(record: HuntRecord | null): Promise<void> {
    let deadline: number | null = null;
    if (record) {
      const end = plannedEnd(record);
      if (end > now()) {
        const granted = await port.notificationsGranted().catch(() => false);
        // Re-check after the permission round trip: the host refuses deadlines already past.
        if (granted && end > now()) deadline = end;
      }
    }
    // Null still goes out: it cancels an alert left from an earlier record.
    await port.scheduleFocus(deadline).catch(port.reportError);
    await port.setFocusWidget(record !== null).catch(port.reportError);
  }

  return function syncFocusHost(record: HuntRecord | null): Promise<void> {
    chain = chain.then(() => apply(record));
    return chain;
  };
}
