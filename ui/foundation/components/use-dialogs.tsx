import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { DialogView, type DialogKind, type DialogOptions } from './dialog-view';

export type { DialogOptions } from './dialog-view';

interface OpenDialog {
  kind: DialogKind;
  message: string;
  options: DialogOptions;
  resolve: (confirmed: boolean) => void;
}

export interface Dialogs {
  /** Resolves true when acknowledged. */
  showAlert(message: string, options?: DialogOptions): Promise<boolean>;
  /** Resolves true only when confirmed. */
  showConfirm(message: string, options?: DialogOptions): Promise<boolean>;
  /** The dialog to render, or null. */
  dialog: ReactNode;
}

/**
 * The shared alert and confirm dialogs. One dialog per owner: a new one settles the previous
 * one as cancelled, and so does unmounting the owner, so no caller waits forever.
 */
export function useDialogs(): Dialogs {
  const [open, setOpen] = useState<OpenDialog | null>(null);
  const openRef = useRef<OpenDialog | null>(null);

  const settle = useCallback((confirmed: boolean) => {
    const current = openRef.current;
    if (!current) return;
    openRef.current = null;
    setOpen(null);
    current.resolve(confirmed);
  }, []);

  const show = useCallback(
    (kind: DialogKind, message: string, options: DialogOptions = {}) =>
      new Promise<boolean>((resolve) => {
        openRef.current?.resolve(false);
        const next = { kind, message, options, resolve };
        openRef.current = next;
        setOpen(next);
      }),
    [],
  );

  useEffect(() => () => openRef.current?.resolve(false), []);

  const showAlert = useCallback((message: string, options?: DialogOptions) => show('alert', message, options), [show]);
  const showConfirm = useCallback((message: string, options?: DialogOptions) => show('confirm', message, options), [show]);

  const dialog = open ? (
    <DialogView kind={open.kind} message={open.message} options={open.options} onSettle={settle} />
  ) : null;
  return { showAlert, showConfirm, dialog };
}
