import { useCallback, useState } from 'react';
import { applyAccent, readAccent, writeAccent, type AccentId } from '../theme/accent';
import { useTheme } from '../theme/use-theme';
import { readMotion, readVivid, writeMotion, writeVivid } from '../theme/visual-preferences';

export const CALM_MOTION_TOAST =
  'O tema Claro calmo mantém o tesseract parado. Troque de tema para ter movimento.';
export const VIVID_ON_TOAST = 'Imersão plena: mais luz e movimento.';
export const VIVID_OFF_TOAST = 'Imersão suave: o tesseract recua enquanto você lê.';

/** Accent, immersion and motion of the tesseract, with the toasts their toggles show. */
export function useTesseractPreferences(toast: (text: string) => void) {
  const [theme] = useTheme();
  const [accent, setAccent] = useState<AccentId>(readAccent);
  const [vivid, setVivid] = useState(readVivid);
  const [motion, setMotion] = useState(readMotion);
  const calm = theme === 'calmo';

  const chooseAccent = useCallback((id: AccentId) => {
    setAccent(applyAccent(writeAccent(id)));
  }, []);

  const toggleVivid = useCallback(() => {
    const next = !vivid;
    writeVivid(next);
    setVivid(next);
    toast(next ? VIVID_ON_TOAST : VIVID_OFF_TOAST);
  }, [vivid, toast]);

  const toggleMotion = useCallback(() => {
    if (calm) {
      toast(CALM_MOTION_TOAST);
      return;
    }
    const next = !motion;
    writeMotion(next);
    setMotion(next);
  }, [calm, motion, toast]);

  return { accent, chooseAccent, vivid, toggleVivid, moving: motion && !calm, toggleMotion };
}

export type TesseractPreferences = ReturnType<typeof useTesseractPreferences>;
