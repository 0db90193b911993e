import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { DialogView, type DialogChoice, type DialogKind, type DialogOptions } from './dialog-view';

export type { DialogChoice, DialogOptions } from './dialog-view';

interface OpenDialog {
  kind: DialogKind;
  message: string;
  options: DialogOptions;
  resolve: (choice: DialogChoice) => void;
}

export interface Dialogs {
  /** Resolves true when acknowledged. */
  showAlert(message: string, options?: DialogOptions): Promise<boolean>;
  /** Resolves true only when confirmed. */
  showConfirm(message: string, options?: DialogOptions): Promise<boolean>;
  /** A confirm that tells its cancel button from a dismissal (Escape, ×, a click outside). */
  showChoice(message: string, options?: DialogOptions): Promise<DialogChoice>;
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

  const settle = useCallback((choice: DialogChoice) => {
    const current = openRef.current;
    if (!current) return;
    openRef.current = null;
    setOpen(null);
    current.resolve(choice);
  }, []);

  const show = useCallback(
    (kind: DialogKind, message: string, options: DialogOptions = {}) =>
      new Promise<DialogChoice>((resolve) => {
        openRef.current?.resolve('dismiss');
        const next = { kind, message, options, resolve };
        openRef.current = next;
        setOpen(next);
      }),
    [],
  );

  useEffect(() => () => openRef.current?.resolve('dismiss'), []);

  const showAlert = useCallback((message: string, options?: DialogOptions) => show('alert', message, options).then((choice) => choice === 'confirm'), [show]);
  const showConfirm = useCallback((message: string, options?: DialogOptions) => show('confirm', message, options).then((choice) => choice === 'confirm'), [show]);
  const showChoice = useCallback((message: string, options?: DialogOptions) => show('confirm', message, options), [show]);

  const dialog = open ? (
    <DialogView kind={open.kind} message={open.message} options={open.options} onSettle={settle} />
  ) : null;
  return { showAlert, showConfirm, showChoice, dialog };
}
