import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { COPIED, COPY_FAILED, copyText } from './copy-text';
import { defaultEndpoint, type McpAccess } from './integration-rules';

const statusOf = (error: unknown) => (error as { status?: unknown } | null)?.status;

/** The accesses and the endpoint address, and every change run one at a time with its error or notice. */
export function useIntegrations() {
  const [accesses, setAccesses] = useState<McpAccess[]>([]);
  const [endpoint, setEndpoint] = useState(defaultEndpoint(window.location.origin));
  const [loading, setLoading] = useState(true);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [notice, setNotice] = useState<string | null>(null);
  const latest = useRef(0);

  const load = useCallback(async () => {
    const mine = ++latest.current;
    try {
      const [list, config] = await Promise.all([api.listMcpAccess<McpAccess[]>(), api.getMcpConfig<{ url?: string }>()]);
      if (mine !== latest.current) return;
      setAccesses(Array.isArray(list) ? list : []);
      setEndpoint(config?.url || defaultEndpoint(window.location.origin));
    } catch (problem) {
      if (mine === latest.current && statusOf(problem) !== 499) setError(errorMessage(problem));
    } finally {
      if (mine === latest.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load();
    return () => {
      latest.current += 1;
    };
  }, [load]);

  /** Runs one change; resolves with its answer, or undefined when it failed (the message is shown). */
  const run = useCallback(
    async <T>(change: () => Promise<T>): Promise<T | undefined> => {
      setBusy(true);
      setError(null);
      setNotice(null);
      try {
        return await change();
      } catch (problem) {
        if (statusOf(problem) !== 499) setError(errorMessage(problem));
        return undefined;
      } finally {
        await load();
        setBusy(false);
      }
    },
    [load],
  );

  const copy = useCallback(async (text: string) => {
    setNotice(null);
    if (await copyText(text)) {
      setError(null);
      setNotice(COPIED);
    } else {
      setError(COPY_FAILED);
    }
  }, []);

  return { accesses, endpoint, loading, busy, error, notice, run, copy };
}
