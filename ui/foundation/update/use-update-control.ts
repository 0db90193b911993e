import { useCallback, useEffect, useRef, useState } from 'react';
import { hostUpdater, type UpdateHandle, type Updater } from './host-updater';

/**
 *   idle ─(manual check)→ checking → available | current | error
 *   idle ─(automatic check finds one)→ available
 *   available → confirm → installing → (restart) | error
 *   confirm ─(Agora não)→ available;  current, error ─(check)→ checking
 */
export type UpdateState = 'idle' | 'checking' | 'current' | 'available' | 'confirm' | 'installing' | 'error';

export interface UpdateControlHandle {
  state: UpdateState;
  version: string;
  check(): void;
  confirm(): void;
  dismiss(): void;
  install(): void;
}

/** One update control's state; checks once on mount and releases its held update on unmount. */
export function useUpdateControl(updater: Updater = hostUpdater): UpdateControlHandle {
  const [state, setState] = useState<UpdateState>('idle');
  const [version, setVersion] = useState('');
  const busy = useRef(false);
  const mounted = useRef(false);
  const held = useRef<UpdateHandle | null>(null);

  const runCheck = useCallback(
    async (manual: boolean) => {
      if (busy.current) return;
      busy.current = true;
      if (manual) setState('checking');
      try {
        const update = await updater.check();
        if (!mounted.current) {
          if (update) updater.release(update);
          return;
        }
        if (held.current) updater.release(held.current);
        held.current = update;
        setVersion(update?.version ?? '');
        setState(update ? 'available' : manual ? 'current' : 'idle');
      } catch {
        // An automatic check fails silently.
        if (manual && mounted.current) setState('error');
      } finally {
        busy.current = false;
      }
    },
    [updater],
  );

  useEffect(() => {
    mounted.current = true;
    void runCheck(false);
    return () => {
      mounted.current = false;
      if (held.current) updater.release(held.current);
      held.current = null;
    };
  }, [runCheck, updater]);

  const install = useCallback(async () => {
    const update = held.current;
    if (!update || busy.current) return;
    busy.current = true;
    setState('installing');
    try {
      await updater.install(update);
      await updater.restart();
    } catch {
      if (mounted.current) setState('error');
    } finally {
      busy.current = false;
    }
  }, [updater]);

  return {
    state,
    version,
    check: () => void runCheck(true),
    confirm: () => setState('confirm'),
    dismiss: () => setState('available'),
    install: () => void install(),
  };
}
