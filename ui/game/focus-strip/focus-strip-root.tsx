import { useCallback, useEffect, useState } from 'react';
import { invokeHost } from '../../foundation/host/host';
import { FocusStrip, type StripAction } from './focus-strip';
import { useStripRecord } from './use-strip-record';
import './focus-strip.css';

/**
 * What the focus window renders instead of the application: the running hunt's strip.
 * It only reads the record and relays the user's choices to the host, which hands them
 * to the main window; a failed relay is reported by `invokeHost` and leaves the strip as it was.
 */
export default function FocusStripRoot() {
  const { record, now } = useStripRecord();
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    // Only the strip should show: the window itself is transparent.
    document.documentElement.classList.add('focus-window');
    return () => document.documentElement.classList.remove('focus-window');
  }, []);

  const onAction = useCallback((action: StripAction) => {
    const settles = invokeHost('focus_widget_action', { action }).catch(() => undefined);
    if (action === 'hide') return;
    setBusy(true);
    void settles.finally(() => setBusy(false));
  }, []);

  const onDragStart = useCallback(() => {
    void invokeHost('start_dragging').catch(() => undefined);
  }, []);

  return <FocusStrip record={record} now={now} busy={busy} onAction={onAction} onDragStart={onDragStart} />;
}
