import { useEffect, useState } from 'react';
import { notificationPermission, type NotificationPermissionState } from '../../host/notifications';
import { ACCENTS } from '../../theme/accent';
import type { TesseractPreferences } from '../use-tesseract-preferences';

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
      {permission === 'default' && (
        <button type="button" className="ov-toggle" onClick={() => notificationPermission(true).then(setPermission)}>
          Ativar notificações
        </button>
      )}
    </div>
  );
}
