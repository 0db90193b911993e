import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { notificationPermission, type NotificationPermissionState } from '../../host/notifications';
import { radioKeyIndex } from '../../components/radio-keys';
import { ACCENTS, type AccentId } from '../../theme/accent';
import type { TesseractPreferences } from '../use-tesseract-preferences';

/**
 * The scene's colour, immersion and motion, and notifications. The calm theme keeps them all: there
 * the motion toggle answers with the toast that says why the tesseract stays still.
 */
export function TesseractControls({ prefs }: { prefs: TesseractPreferences }) {
  const [permission, setPermission] = useState<NotificationPermissionState | null>(null);
  useEffect(() => {
    let live = true;
    notificationPermission().then((state) => live && setPermission(state));
    return () => {
      live = false;
    };
  }, []);

  return (
    <div className="ov-controls">
      <SceneControls prefs={prefs} />
      {permission === 'default' && (
        <button type="button" className="ov-toggle" onClick={() => notificationPermission(true).then(setPermission)}>
          Ativar notificações
        </button>
      )}
    </div>
  );
}

function SceneControls({ prefs }: { prefs: TesseractPreferences }) {
  return (
    <>
      <AccentRadios accent={prefs.accent} choose={prefs.chooseAccent} />
      <button
        type="button"
        className="ov-toggle"
        aria-pressed={prefs.vivid}
        title={prefs.vivid ? 'Imersão plena · clique para suavizar' : 'Imersão suave · clique para a plena'}
        onClick={prefs.toggleVivid}
      >
        {prefs.vivid ? 'Plena' : 'Suave'}
      </button>
      <button type="button" className="ov-toggle" onClick={prefs.toggleMotion}>
        {prefs.moving ? 'Pausar o movimento' : 'Ativar o movimento'}
      </button>
    </>
  );
}

/** The accent swatches: one radio group, one Tab stop, the arrow keys move the choice. */
function AccentRadios({ accent, choose }: { accent: AccentId; choose(id: AccentId): void }) {
  const group = useRef<HTMLDivElement>(null);
  const current = Math.max(0, ACCENTS.findIndex((a) => a.id === accent));
  const onKeyDown = (event: KeyboardEvent) => {
    const next = radioKeyIndex(event.key, current, ACCENTS.length);
    if (next === null) return;
    event.preventDefault();
    choose(ACCENTS[next].id);
    group.current?.querySelectorAll<HTMLElement>('[role="radio"]')[next]?.focus();
  };
  return (
    <div ref={group} role="radiogroup" aria-label="Cor do tesseract" className="ov-swatches" onKeyDown={onKeyDown}>
      {ACCENTS.map((option, index) => (
        <button
          key={option.id}
          type="button"
          role="radio"
          aria-checked={index === current}
          tabIndex={index === current ? 0 : -1}
          aria-label={option.label}
          title={`Cor do tesseract: ${option.label}`}
          className="ov-swatch"
          style={{ background: `hsl(${option.hue} ${option.saturation}% 62%) content-box` }}
          onClick={() => choose(option.id)}
        />
      ))}
    </div>
  );
}
