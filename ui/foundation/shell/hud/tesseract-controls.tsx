import { useEffect, useState } from 'react';
import { notificationPermission, type NotificationPermissionState } from '../../host/notifications';
import { ACCENTS } from '../../theme/accent';
import { useTheme } from '../../theme/use-theme';
import type { TesseractPreferences } from '../use-tesseract-preferences';

/** The scene's colour and motion, which only mean something while the scene is drawn, and notifications. */
export function TesseractControls({ prefs }: { prefs: TesseractPreferences }) {
  // The calm theme draws no scene: its colour and motion controls would do nothing.
  const sceneShown = useTheme()[0] !== 'calmo';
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
      {sceneShown && <SceneControls prefs={prefs} />}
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
      <div role="radiogroup" aria-label="Cor do tesseract" className="ov-swatches">
        {ACCENTS.map((accent) => (
          <button
            key={accent.id}
            type="button"
            role="radio"
            aria-checked={prefs.accent === accent.id}
            aria-label={accent.label}
            title={`Cor do tesseract: ${accent.label}`}
            className="ov-swatch"
            style={{ background: `hsl(${accent.hue} ${accent.saturation}% 62%)` }}
            onClick={() => prefs.chooseAccent(accent.id)}
          />
        ))}
      </div>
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
