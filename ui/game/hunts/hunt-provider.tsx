import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { hostAvailable, listenHost } from '../../foundation/host/host';
import { writeLocal } from '../../foundation/session/safe-storage';
import { abortHunt } from './abort-hunt';
import { cardDisplayName } from './card-name';
import { focusHostPort } from './focus-host-port';
import { createFocusHostSync } from './focus-host-sync';
import { HuntContext, type HuntContextValue } from './hunt-context';
import { huntClock } from './hunt-clock';
import type { HuntFlowPorts } from './hunt-flow-ports';
import { HuntNotice } from './hunt-notice';
import { HuntPanel } from './hunt-panel';
import { HuntPicker } from './hunt-picker';
import { sealHunt } from './seal-hunt';
import { GUIDED_KICKOFF_KEY, startHunt, type GuidedKickoff, type HuntCard } from './start-hunt';
import { useHuntRecord } from './use-hunt-record';
import { useNotice } from './use-notice';
import './hunts.css';

function openGuidedSession(kickoff: GuidedKickoff): void {
  writeLocal(GUIDED_KICKOFF_KEY, JSON.stringify(kickoff));
  window.location.hash = '#/architect';
}

/**
 * Owns the running hunt for the main window: the record, the clock, the picker, the panel,
 * the notices, the host's focus window and alert, and the actions sent from that window.
 * Mount it once, inside the signed-in application, around everything that uses `useHunts`.
 */
export function HuntProvider({ children }: { children: ReactNode }) {
  const { record, latest, save } = useHuntRecord();
  const [now, setNow] = useState(Date.now);
  const [busy, setBusyState] = useState(false);
  const busyRef = useRef(false);
  const [picker, setPicker] = useState<{ card: HuntCard | null } | null>(null);
  const [panelOpen, setPanelOpen] = useState(false);
  const { notice, show: showNotice, dismiss: dismissNotice } = useNotice();
  const dialogs = useDialogs();

  const setBusy = useCallback((value: boolean) => {
    busyRef.current = value;
    setBusyState(value);
  }, []);

  const ports: HuntFlowPorts = useMemo(
    () => ({
      dialogs: { showAlert: dialogs.showAlert, showConfirm: dialogs.showConfirm },
      service: api,
      saveRecord: save,
      notice: showNotice,
      setBusy,
      now: Date.now,
    }),
    [dialogs.showAlert, dialogs.showConfirm, save, showNotice, setBusy],
  );

  // Tick while a hunt runs, and catch up when the window comes back to the front.
  useEffect(() => {
    if (!record) return;
    const tick = () => setNow(Date.now());
    tick();
    const timer = setInterval(tick, 1000);
    window.addEventListener('native:resume', tick);
    window.addEventListener('focus', tick);
    return () => {
      clearInterval(timer);
      window.removeEventListener('native:resume', tick);
      window.removeEventListener('focus', tick);
    };
  }, [record]);

  // Every change of the record goes to the host, in order; leaving (sign-out) closes the strip.
  const syncFocusHost = useMemo(() => createFocusHostSync(focusHostPort), []);
  useEffect(() => {
    if (hostAvailable()) void syncFocusHost(record);
  }, [record, syncFocusHost]);
  useEffect(() => () => void (hostAvailable() && syncFocusHost(null)), [syncFocusHost]);

  const seal = useCallback(async () => {
    const current = latest.current;
    if (!current || busyRef.current) return;
    if ((await sealHunt(current, ports)) === 'sealed') setPanelOpen(false);
  }, [latest, ports]);

  const abort = useCallback(async () => {
    const current = latest.current;
    if (!current || busyRef.current) return;
    if (await abortHunt(current, ports)) setPanelOpen(false);
  }, [latest, ports]);

  const start = useCallback(
    async (card: HuntCard, minutes: number, guided: boolean) =>
      !busyRef.current &&
      startHunt(card, minutes, guided, {
        ...ports,
        current: latest.current,
        closePicker: () => setPicker(null),
        openGuided: openGuidedSession,
      }),
    [latest, ports],
  );

  const studyWithMaster = useCallback(() => {
    const current = latest.current;
    if (!current) return;
    setPanelOpen(false);
    openGuidedSession({ cardId: current.cardId, cardName: current.cardName, minutes: current.plannedMinutes, url: current.url });
  }, [latest]);

  // The focus window's buttons arrive here; "hide" is the host's own business.
  const actions = useRef({ seal, abort });
  actions.current = { seal, abort };
  useEffect(
    () =>
      listenHost<unknown>('focus-widget:action', (action) => {
        if (action === 'open') setPanelOpen(latest.current !== null);
        else if (action === 'seal') void actions.current.seal();
        else if (action === 'abort') void actions.current.abort();
      }),
    [latest],
  );

  const clock = record ? huntClock(record, now) : null;
  const value: HuntContextValue = {
    hunt: record,
    now,
    displayName: record ? cardDisplayName(record.cardName) : '',
    clockText: clock?.text ?? '',
    elapsedSeconds: clock?.elapsedSeconds ?? 0,
    elapsedMinutes: clock?.elapsedMinutes ?? 0,
    remainingSeconds: clock?.remainingSeconds ?? 0,
    expired: clock?.expired ?? false,
    busy,
    pickerOpen: picker !== null,
    openPicker: (card) => setPicker({ card: card ?? null }),
    closePicker: () => setPicker(null),
    openPanel: () => setPanelOpen(true),
    closePanel: () => setPanelOpen(false),
    start,
    seal,
    abort,
    studyWithMaster,
  };

  return (
    <HuntContext.Provider value={value}>
      {children}
      {picker && (
        <HuntPicker
          initialCard={picker.card}
          starting={busy}
          onStart={(card, minutes, guided) => void start(card, minutes, guided)}
          onClose={() => setPicker(null)}
        />
      )}
      {panelOpen && record && <HuntPanel onClose={() => setPanelOpen(false)} />}
      {notice && <HuntNotice text={notice} onClose={dismissNotice} />}
      {dialogs.dialog}
    </HuntContext.Provider>
  );
}
