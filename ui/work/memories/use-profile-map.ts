import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { accountStorage } from '../../foundation/session/account-storage';
import { useAuth } from '../../foundation/session/auth-context';
import { followProfileJob } from './follow-profile-job';
import { firstAreaWithRecords, profileJobKey, type AreaGroup, type EvidenceRecord, type ProfileMap } from './memory-rules';

// The map reloads on memory writes, finished lessons and finished jobs; the live refresh matches
// event types, so every event of these types reloads it.
export const PROFILE_EVENT_TYPES = ['MEMORY', 'STUDY', 'TEACHING'];

const isSessionChange = (error: unknown) => (error as { status?: unknown } | null)?.status === 499;
const sleep = (ms: number) => new Promise<void>((resolve) => setTimeout(resolve, ms));

function storedJob(userId: string | null): string | null {
  try {
    return userId ? accountStorage.getItem(profileJobKey(userId)) : null;
  } catch {
    return null;
  }
}

/** The profile map with its selection, the consolidation job it follows, and the changes the person makes to it. */
export function useProfileMap() {
  const { user } = useAuth();
  const userId = user?.user_id ?? null;
  const [map, setMap] = useState<ProfileMap | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [area, setArea] = useState<AreaGroup | null>(null);
  const [recordId, setRecordId] = useState<string | null>(null);
  const [jobId, setJobId] = useState<string | null>(() => storedJob(userId));
  const [starting, setStarting] = useState(false);
  const [changing, setChanging] = useState(false);
  const read = useRef(0);

  const load = useCallback(async () => {
    const mine = ++read.current;
    setError(null);
    try {
      const next = await api.getProfileMap<ProfileMap>();
      if (mine !== read.current) return;
      setMap(next);
      setArea((current) => current ?? firstAreaWithRecords(next.evidence ?? []));
      setRecordId((current) => (current && next.evidence?.some((record) => record.id === current) ? current : null));
      if (next.pending_job?.id) setJobId((current) => current ?? next.pending_job!.id);
    } catch (problem) {
      if (mine === read.current && !isSessionChange(problem)) setError(errorMessage(problem));
    }
  }, []);

  useEffect(() => {
    void load();
    return () => {
      read.current += 1;
    };
  }, [load]);
  useLiveRefresh(load, PROFILE_EVENT_TYPES);

  useEffect(() => {
    if (!jobId || !userId) return;
    let stopped = false;
    void followProfileJob(jobId, {
      getJob: (id) => api.getTeachingJob(id),
      storage: accountStorage,
      key: profileJobKey(userId),
      wait: sleep,
      stopped: () => stopped,
      onMessage: setError,
      onReady: () => void load(),
      onEnd: () => {
        setJobId(null);
        setStarting(false);
      },
    });
    return () => {
      stopped = true;
    };
  }, [jobId, userId, load]);

  const consolidate = useCallback(async () => {
    setStarting(true);
    setError(null);
    try {
      const job = await api.consolidateProfile<{ id: string }>({ idempotency_key: crypto.randomUUID() });
      setJobId(String(job.id));
    } catch (problem) {
      setStarting(false);
      if (!isSessionChange(problem)) setError(errorMessage(problem));
    }
  }, []);

  const setAutomatic = useCallback(async (automatic: boolean) => {
    try {
      await api.configureProfileRefresh(automatic);
      setMap((current) => current && { ...current, automatic });
    } catch (problem) {
      setError(errorMessage(problem));
    }
  }, []);

  /** Runs a change of the map; true when it went through (the map then reloads). */
  const change = useCallback(
    async (send: () => Promise<unknown>) => {
      setChanging(true);
      setError(null);
      try {
        await send();
        void load();
        return true;
      } catch (problem) {
        setError(errorMessage(problem));
        return false;
      } finally {
        setChanging(false);
      }
    },
    [load],
  );

  const forget = useCallback((record: EvidenceRecord) => change(() => api.deleteMemory(record.memory_id!)), [change]);
  const confirmText = useCallback((text: string) => change(() => api.confirmProfile({ text })), [change]);
  const correct = useCallback(
    (memoryId: string, text: string) => change(() => api.updateMemory(memoryId, { data: text, metadata: { user_confirmed: true } })),
    [change],
  );

  const selectArea = useCallback((group: AreaGroup) => {
    setArea(group);
    setRecordId(null);
  }, []);

  return {
    map,
    error,
    area: area ?? 'preferences',
    record: map?.evidence?.find((record) => record.id === recordId) ?? null,
    consolidating: starting || jobId !== null,
    busy: starting || jobId !== null || changing,
    load,
    consolidate,
    setAutomatic,
    forget,
    confirmText,
    correct,
    selectArea,
    selectRecord: (record: EvidenceRecord | null) => setRecordId(record?.id ?? null),
    showRecord: (group: AreaGroup, record: EvidenceRecord) => (setArea(group), setRecordId(record.id)),
  };
}

export type ProfileMapState = ReturnType<typeof useProfileMap>;
