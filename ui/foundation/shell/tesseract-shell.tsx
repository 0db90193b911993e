import { useCallback, useEffect, useMemo, useReducer, useRef, useState, type CSSProperties, type ReactNode } from 'react';
import { createPortal } from 'react-dom';
import { useEventStream } from '../live/window-event-stream';
import { useAuth } from '../session/auth-context';
import { SignInGate, type GatePhase } from '../session/sign-in-gate';
import { accentColors } from '../theme/accent';
import { readOpening, writeOpening } from '../theme/visual-preferences';
import type { CorridorId } from '../tesseract/corridors';
import { chooseIntro } from '../tesseract/intro-choice';
import { CORRIDOR_LABELS } from './corridor-labels';
import { CorridorMouths } from './corridor-mouths';
import { FocusCell } from './focus-cell';
import { focusHeading, focusHeadingWhenShown, HEADING_FOCUS_DELAY_MS } from './heading-focus';
import { LighterSceneNotice } from './lighter-scene-notice';
import { ShelfGhosts } from './shelf-ghosts';
import { ARRIVED_MS, gateReducer, INITIAL_GATE, LEAVING_MS } from './gate-machine';
import { useNarrowWindow } from '../assistant/use-narrow-window';
import { Compass } from './hud/compass';
import { HudFold } from './hud/hud-fold';
import { TesseractControls } from './hud/tesseract-controls';
import { ShelfGauge } from './hud/shelf-gauge';
import { TopBar } from './hud/top-bar';
import { backRoute, corridorRoute, stepRoute } from './navigation-moves';
import type { PageContext } from './page-context';
import { PageSwitch } from './page-switch';
import { keyHint, placeLabel } from './place-label';
import { currentRoute, HOME_ROUTE, normaliseRoute, resolveRoute } from './routes';
import { toScenePlace, type SceneEngine } from './scene-port';
import { buildShelfMap } from './shelf-map';
import { useComposition } from './composition';
import { useAccountAccess } from './use-account-access';
import { useCurrentRoute } from './use-current-route';
import { useLiveToasts } from './use-live-toasts';
import { useSceneEngine } from './use-scene-engine';
import { useAssistantHandOff } from './use-assistant-hand-off';
import { useShellStream } from './use-shell-stream';
import { useShownPlace } from './use-shown-place';
import { useShellKeys } from './use-shell-keys';
import { useStudySummary } from './use-study-summary';
import { useTesseractPreferences } from './use-tesseract-preferences';
import { useToast } from './use-toast';
import { useAccountStart } from './use-account-start';
import './shell.css';
import { usePagePreload } from './use-page-preload';

/** Below this width the HUD folds its compass, shelves, controls and key hints so the page keeps the width. */
const COMPACT_HUD_WIDTH = 900;

function setFragment(route: string): void {
  window.location.hash = `/${route}`;
}

const goHome = () => setFragment(HOME_ROUTE);

/** After signing out the gate takes the focus at its first field, unless the person already moved it. */
function focusGate(): void {
  const active = document.activeElement;
  if (active && active !== document.body && active.isConnected) return;
  document.querySelector<HTMLElement>('.ov-gate input')?.focus();
}

function Providers({ children }: { children: ReactNode }) {
  return useComposition().slots.providers.reduceRight<ReactNode>((inner, Provider) => <Provider>{inner}</Provider>, children);
}

/** The tesseract: the gate while signed out; the scene, the current page and the HUD once inside. */
export function TesseractShell() {
  const auth = useAuth();
  const stream = useEventStream();
  const signedIn = auth.isAuthenticated;
  const { slots } = useComposition();
  const [toast, showToast] = useToast();
  // A session restored at start-up begins with the gate closed: not even one frame of it is drawn.
  const [gate, dispatch] = useReducer(gateReducer, signedIn, (restored) => gateReducer(INITIAL_GATE, { type: 'auth', signedIn: restored }));
  const prefs = useTesseractPreferences(showToast);
  const route = useCurrentRoute();
  const access = useAccountAccess(signedIn ? (auth.user?.user_id ?? null) : null);
  useAccountStart(signedIn ? (auth.user?.user_id ?? null) : null, goHome);
  const studyOn = signedIn && access.modules.known && access.modules.study;
  const [study, refreshStudy] = useStudySummary(studyOn);
  const map = useMemo(() => buildShelfMap(access, study, route), [access, study, route]);
  const place = useMemo(() => resolveRoute(route, map), [route, map]);
  const inside = signedIn && gate.gate === 'closed';
  usePagePreload(inside);

  const [announcement, setAnnouncement] = useState('');
  const containerRef = useRef<HTMLDivElement>(null);
  const compact = useNarrowWindow(COMPACT_HUD_WIDTH);
  const [foldOpen, setFoldOpen] = useState(false);
  const [noticeHeight, setNoticeHeight] = useState(0);
  const mapRef = useRef(map);
  mapRef.current = map;

  const engineRef = useRef<SceneEngine | null>(null);
  const cancelHeadingFocus = useRef<() => void>(() => undefined);
  useEffect(() => () => cancelHeadingFocus.current(), []);

  // Going where we already are only asks the scene to make sure the page is formed.
  const go = useCallback((target: string) => {
    const next = normaliseRoute(target);
    if (next !== currentRoute(window.location)) setFragment(next);
    else if (shownRef.current) engineRef.current?.go(toScenePlace(shownRef.current));
  }, []);

  const step = useCallback(
    (direction: 1 | -1) => {
      const current = shownRef.current;
      const target = current && stepRoute(current, mapRef.current, direction);
      if (target) go(target);
    },
    [go],
  );

  const engine = useSceneEngine(containerRef, {
    arrived: () => {
      const current = shownRef.current;
      if (!current) return;
      setAnnouncement(`Você está em ${placeLabel(current, mapRef.current)}`);
      cancelHeadingFocus.current();
      cancelHeadingFocus.current = focusHeadingWhenShown();
    },
    step: (direction) => {
      if (inside) step(direction);
    },
    entered: () => dispatch({ type: 'entered' }),
  });
  engineRef.current = engine;

  useShellStream(stream, auth.token);

  useEffect(() => dispatch({ type: 'auth', signedIn }), [signedIn]);

  useEffect(() => {
    if (gate.gate !== 'leaving') return;
    const timer = setTimeout(() => dispatch({ type: 'left' }), LEAVING_MS);
    return () => clearTimeout(timer);
  }, [gate.gate]);

  useEffect(() => {
    if (gate.entry !== 'arrived' && gate.entry !== 'cut') return;
    const timer = setTimeout(() => dispatch({ type: 'settled' }), ARRIVED_MS);
    return () => clearTimeout(timer);
  }, [gate.entry]);

  useEffect(() => {
    if (!engine) return;
    engine.setAccent(accentColors(prefs.accent));
    engine.setVivid(prefs.vivid);
    engine.setMoving(prefs.moving);
  }, [engine, prefs.accent, prefs.vivid, prefs.moving]);

  useEffect(() => {
    engine?.setArmFade(CORRIDOR_LABELS.map((c) => (map[c.id].length > 0 ? 1 : 0.12)));
  }, [engine, map]);

  // Signed out: the orbiting overview behind the gate.
  useEffect(() => {
    if (!engine || signedIn) return;
    engine.standby();
    document.title = 'orvel';
    const timer = setTimeout(focusGate, HEADING_FOCUS_DELAY_MS);
    return () => clearTimeout(timer);
  }, [engine, signedIn]);

  const { shown, shownRef } = useShownPlace(engine, signedIn, inside, place, map, (first) => {
    if (!engine) return;
    const intro = chooseIntro({
      moving: prefs.moving,
      signingIn: gate.attempting && gate.entry === 'in',
      firstPlaceIsHome: first.kind === 'home',
      lastIntroAt: readOpening(),
      now: Date.now(),
    });
    if (intro !== 'none') writeOpening(Date.now());
    engine.startIntro(intro);
    dispatch({ type: 'intro-started' });
  });
  const assistant = useAssistantHandOff(signedIn, shown?.arm === 'assistente');

  // A shelf this account may not open: say so and return to the Núcleo, once access is known.
  useEffect(() => {
    const blocked = place.blocked;
    if (!signedIn || !blocked || !access.modules.known) return;
    if (blocked.condition === 'admin' && !access.adminKnown) return;
    const moduleShelf = blocked.condition === 'study' || blocked.condition === 'projects';
    showToast((moduleShelf && access.moduleError) || `${blocked.title} não está disponível para a sua conta.`);
    setFragment(HOME_ROUTE);
  }, [place, signedIn, access, showToast]);

  // Arriving somewhere folds the compact HUD again.
  useEffect(() => setFoldOpen(false), [shown?.slot, compact]);

  const goCorridor = useCallback(
    (id: CorridorId) => {
      const target = corridorRoute(mapRef.current, id);
      if (target) go(target);
    },
    [go],
  );

  useShellKeys(inside, shown, assistant.drawer.open, {
    focusAssistant: () => {
      const selector = shownRef.current?.arm === 'assistente' ? '[data-assistant-input]' : '[data-command-bar-input]';
      document.querySelector<HTMLElement>(selector)?.focus();
    },
    closeDrawer: assistant.closeDrawer,
    back: () => {
      const target = shownRef.current && backRoute(shownRef.current);
      if (target) go(target);
    },
    home: () => go(HOME_ROUTE),
    corridor: goCorridor,
    step,
  });

  useLiveToasts(signedIn, study.tracks, showToast);

  const { ask, askAssistant, request, consumeRequest } = assistant;
  const context = useMemo<PageContext | null>(
    () =>
      shown && {
        go,
        ask,
        askAssistant,
        target: shown,
        study,
        refreshStudy,
        request,
        consumeRequest,
        compact: false,
      },
    [shown, go, ask, askAssistant, study, refreshStudy, request, consumeRequest],
  );

  const onGatePhase = useCallback(
    (phase: GatePhase, panel?: DOMRect) => {
      if (phase === 'start') dispatch({ type: 'start' });
      else if (phase === 'fail') dispatch({ type: 'fail' });
      else dispatch({ type: 'enter', accepted: !!engine && !!panel && engine.capture(panel) });
    },
    [engine],
  );

  const { commandBar: CommandBar, assistantDrawer: Drawer, overlay: Overlay } = slots;
  const showHud = inside && gate.entry !== 'in' && shown !== null;
  const page =
    context &&
    (shown?.kind === 'home' ? (
      <PageSwitch context={context} access={access} />
    ) : (
      <FocusCell place={context.target} map={map} backToShelf={() => shown?.shelfKey && go(shown.shelfKey)}>
        <PageSwitch context={context} access={access} />
      </FocusCell>
    ));

  const hint = shown && keyHint(shown, map, navigator.platform);
  const navigation = shown && (
    <>
      <Compass place={shown} map={map} goHome={() => go(HOME_ROUTE)} goCorridor={goCorridor} />
      <ShelfGauge place={shown} map={map} go={go} />
      {hint && <p className="ov-keyhint">{hint}</p>}
    </>
  );

  return (
    <div
      className="ov-stage"
      data-moving={prefs.moving}
      data-vivid={prefs.vivid}
      data-entry={gate.entry}
      data-inside={inside}
      data-drawer={assistant.drawer.open}
      data-corridor={shown?.arm ?? 'nucleo'}
      data-compact={compact}
      style={{ '--scene-notice-height': `${noticeHeight}px` } as CSSProperties}
    >
      {showHud && (
        <a className="ov-skip" href="#ov-page-heading" onClick={(e) => (e.preventDefault(), focusHeading())}>
          Pular para o conteúdo
        </a>
      )}
      <div className="ov-scene" ref={containerRef} />
      {!inside && (
        <main className="ov-gate" data-gate={gate.gate}>
          <SignInGate onPhase={onGatePhase} leaving={gate.gate === 'leaving'} />
        </main>
      )}
      {inside && (
        <Providers>
          {engine && page && createPortal(<main className="ov-focus">{page}</main>, engine.focusLayer)}
          {engine && <CorridorMouths engine={engine} map={map} goCorridor={goCorridor} />}
          {engine && <ShelfGhosts engine={engine} map={map} place={shown} />}
          {showHud && shown && context && (
            <>
              <div className="ov-hud" data-hud>
                <TopBar
                  place={shown}
                  map={map}
                  prefs={prefs}
                  fold={compact ? { open: foldOpen, toggle: () => setFoldOpen((o) => !o) } : null}
                />
                {compact ? (
                  foldOpen && (
                    <HudFold close={() => setFoldOpen(false)}>
                      <TesseractControls prefs={prefs} />
                      {navigation}
                    </HudFold>
                  )
                ) : (
                  navigation
                )}
                {CommandBar && shown.arm !== 'assistente' && shown.kind !== 'room' && (
                  <CommandBar
                    ask={ask}
                    drawerOpen={assistant.drawer.open}
                    toggleDrawer={assistant.toggleDrawer}
                  />
                )}
              </div>
              {Drawer && assistant.drawer.mounted && (
                <div className="ov-drawer-slot">
                  <Drawer
                    open={assistant.drawer.open}
                    place={shown}
                    close={assistant.closeDrawer}
                    openCorridor={() => {
                      assistant.unmountDrawer();
                      go('architect');
                    }}
                    conversation={<PageSwitch context={{ ...context, compact: true }} access={access} pageKey="architect" />}
                  />
                </div>
              )}
              {Overlay && <Overlay go={go} refreshStudy={refreshStudy} />}
            </>
          )}
        </Providers>
      )}
      <LighterSceneNotice engine={engine} onHeight={setNoticeHeight} />
      {/* Present before any toast, so that screen readers hear each one arrive. */}
      <div className="ov-toast" role="status" data-empty={!toast}>
        {toast}
      </div>
      <div className="ov-live-region" aria-live="polite">
        {announcement}
      </div>
    </div>
  );
}
