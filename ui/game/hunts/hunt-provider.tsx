import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from 'react';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { hostAvailable, listenHost } from '../../foundation/host/host';
import { writeLocal } from '../../foundation/session/safe-storage';
import { guardSignOut } from '../../foundation/session/sign-out-guards';
import { abortHunt } from './abort-hunt';
import { cardDisplayName } from './card-name';
import { focusHostPort } from './focus-host-port';
import { createFocusHostSync } from './focus-host-sync';
import { HuntContext, type HuntContextValue } from './hunt-context';
import { huntClock } from './hunt-clock';
import { createFlowGate, type HuntFlow } from './hunt-flow-gate';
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
  const { record, latest, save, clear } = useHuntRecord();
  const [now, setNow] = useState(Date.now);
  const [running, setRunning] = useState<HuntFlow | null>(null);
  const [gate] = useState(() => createFlowGate(setRunning));
  const [picker, setPicker] = useState<{ card: HuntCard | null } | null>(null);
  const [panelOpen, setPanelOpen] = useState(false);
  const { notice, show: showNotice, dismiss: dismissNotice } = useNotice();
  const dialogs = useDialogs();

  const ports: HuntFlowPorts = useMemo(
    () => ({
      dialogs: { showAlert: dialogs.showAlert, showConfirm: dialogs.showConfirm },
      service: api,
      saveRecord: save,
      clearRecord: clear,
      notice: showNotice,
      now: Date.now,
    }),
    [dialogs.showAlert, dialogs.showConfirm, save, clear, showNotice],
  );

  // The panel belongs to the hunt it shows: once that hunt is gone, however it went, so is the panel.
  useEffect(() => {
    if (!record) setPanelOpen(false);
  }, [record]);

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
    await gate.run('seal', async () => {
      if (latest.current) await sealHunt(latest.current, ports);
    });
  }, [gate, latest, ports]);

  const abort = useCallback(async () => {
    await gate.run('abort', async () => {
      if (latest.current) await abortHunt(latest.current, ports);
    });
  }, [gate, latest, ports]);

  const start = useCallback(
    async (card: HuntCard, minutes: number, guided: boolean) =>
      (await gate.run('start', () =>
        startHunt(card, minutes, guided, {
          ...ports,
          current: latest.current,
          closePicker: () => setPicker(null),
          openGuided: openGuidedSession,
        }),
      )) === true,
    [gate, latest, ports],
  );

  // Signing out throws the record away: a running hunt is sealed or aborted first, on the person's word.
  useEffect(
    () =>
      guardSignOut(async () => {
        if (!latest.current) return true;
        const decided = await gate.run('sign-out', async () => {
          const current = latest.current;
          if (!current) return true;
          const elapsed = huntClock(current, Date.now()).elapsedMinutes;
          const choice = await dialogs.showChoice(
            `Há uma Sessão de foco em curso (${elapsed}min decorridos). Registrar o tempo na tarefa antes de sair?`,
            { confirmLabel: 'Registrar e sair', cancelLabel: 'Sair sem registrar' },
          );
          // Escape or × answers neither: the person stays signed in with the hunt running.
          if (choice === 'dismiss') return false;
          if (choice === 'confirm') await sealHunt(current, ports);
          else await abortHunt(current, ports);
          return latest.current === null;
        });
        return decided === true;
      }),
    [gate, latest, ports, dialogs.showChoice],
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
    busy: running !== null,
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
          starting={running === 'start'}
          onStart={(card, minutes, guided) => void start(card, minutes, guided)}
          onClose={() => setPicker(null)}
        />
      )}
      {panelOpen && record && <HuntPanel onClose={() => setPanelOpen(false)} />}
      <HuntNotice text={notice} onClose={dismissNotice} />
      {dialogs.dialog}
    </HuntContext.Provider>
  );
}
