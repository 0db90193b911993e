import { Calculator as CalculatorIcon, Eraser, Hand, PenTool, Sparkles, Trash2, Undo2, X } from 'lucide-react';
import { useEffect, useRef, useState, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { keepFocusInside } from '../../foundation/components/focus-trap';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { useEscapeKey } from '../../foundation/components/use-escape-key';
import { Calculator } from './calculator/calculator';
import { exportCanvas, inkFileName } from './ink-export';
import { INPUT_MODES, type InputMode } from './ink-rules';
import { InkSurface, type PenSettings } from './ink-surface';
import './ink.css';

export const INK_COLOURS: [string, string][] = [
  ['branco', '#e4e7f5'],
  ['índigo', '#b5abfc'],
  ['esmeralda', '#56d9a4'],
  ['âmbar', '#eec75e'],
  ['rosa', '#f06a6a'],
];
export const INK_WIDTHS = [2, 4, 8];
const MODE_ICONS = { auto: Sparkles, pen: PenTool, touch: Hand };

export interface InkSheetProps {
  titulo?: string;
  /** Receives the PNG; a rejection keeps the sheet open with the ink as it is. */
  onSave(file: File): Promise<void>;
  onClose(): void;
}

/** While the sheet is open the page below neither scrolls by touch nor selects text. */
function useDocumentHeldStill() {
  useEffect(() => {
    const style = document.body.style;
    const before = { touchAction: style.touchAction, userSelect: style.userSelect };
    style.touchAction = 'none';
    style.userSelect = 'none';
    return () => {
      style.touchAction = before.touchAction;
      style.userSelect = before.userSelect;
    };
  }, []);
}

/** A full-screen transparent sheet for writing by hand over the current screen. */
export function InkSheet({ titulo = 'Anotação', onSave, onClose }: InkSheetProps) {
  const canvasRef = useRef<HTMLCanvasElement>(null);
  const sheet = useRef<HTMLDivElement>(null);
  const surface = useRef<InkSurface | null>(null);
  const [settings, setSettings] = useState<PenSettings>({ colour: INK_COLOURS[0][1], width: 4, eraser: false, mode: 'auto' });
  const settingsRef = useRef(settings);
  settingsRef.current = settings;
  const [strokeCount, setStrokeCount] = useState(0);
  const [opacity, setOpacity] = useState(0.72);
  const [calculatorOpen, setCalculatorOpen] = useState(false);
  const [saving, setSaving] = useState(false);
  const dialogs = useDialogs();
  const asking = useRef(false);
  useDocumentHeldStill();

  useEffect(() => {
    const canvas = canvasRef.current!;
    const ink = new InkSurface(canvas, () => settingsRef.current, () => setStrokeCount(ink.strokes.length));
    surface.current = ink;
    const fit = () => ink.resize(canvas.clientWidth || window.innerWidth, canvas.clientHeight || window.innerHeight, window.devicePixelRatio || 1);
    fit();
    window.addEventListener('resize', fit);
    const before = document.activeElement as HTMLElement | null;
    sheet.current?.querySelector<HTMLElement>('button')?.focus();
    return () => {
      window.removeEventListener('resize', fit);
      ink.dispose();
      before?.focus?.();
    };
  }, []);

  const pick = (change: Partial<PenSettings>) => setSettings((current) => ({ ...current, ...change }));

  async function save() {
    const ink = surface.current;
    if (!ink || !ink.hasInk || saving) return;
    setSaving(true);
    try {
      ink.renderFrame();
      const blob = await exportCanvas(canvasRef.current!, ink.pixelRatio);
      await onSave(new File([blob], inkFileName(titulo, new Date()), { type: 'image/png' }));
    } catch {
      // The opener has told the user why; the ink stays for another try.
    } finally {
      setSaving(false);
    }
  }

  /** Ink that was not saved is only thrown away when the person says so. */
  async function requestClose() {
    if (saving || asking.current) return;
    if (surface.current?.hasInk) {
      asking.current = true;
      const discard = await dialogs.showConfirm('A escrita desta folha ainda não foi salva. Fechar e descartar o que você escreveu?', {
        title: 'Descartar a escrita?',
        confirmLabel: 'Descartar',
        cancelLabel: 'Continuar escrevendo',
        destructive: true,
      });
      asking.current = false;
      if (!discard) return;
    }
    onClose();
  }

  // Escape closes from anywhere (focus may sit on the page after drawing), but not while saving.
  useEscapeKey(() => void requestClose());

  function onKeyDown(event: KeyboardEvent<HTMLDivElement>) {
    if (event.key === 'Tab') keepFocusInside(event, sheet.current);
  }

  const mode = INPUT_MODES[settings.mode];
  const ModeIcon = MODE_ICONS[settings.mode];
  const empty = strokeCount === 0;

  return createPortal(
    <>
      <div ref={sheet} className="ink-sheet" role="dialog" aria-modal="true" aria-label={titulo} onKeyDown={onKeyDown}>
        {opacity > 0 && <div className="ink-paper" style={{ opacity }} aria-hidden="true" />}
        <canvas
          ref={canvasRef}
          className="ink-canvas"
          aria-label="Folha de escrita à mão"
          onPointerDown={(event) => surface.current?.pointerDown(event.nativeEvent)}
          onPointerMove={(event) => surface.current?.pointerMove(event.nativeEvent)}
          onPointerUp={(event) => surface.current?.pointerUp(event.nativeEvent)}
          onPointerCancel={(event) => surface.current?.pointerEnd(event.pointerId)}
          onLostPointerCapture={(event) => surface.current?.pointerEnd(event.pointerId)}
          onContextMenu={(event) => event.preventDefault()}
        />
        <div className="ink-toolbar-area">
          <div className="ink-toolbar" role="toolbar" aria-label="Ferramentas de escrita">
            {INK_COLOURS.map(([name, colour]) => (
              <button
                key={name}
                type="button"
                className="ink-swatch"
                title={name}
                aria-label={name}
                aria-pressed={!settings.eraser && settings.colour === colour}
                style={{ background: colour }}
                onClick={() => pick({ colour, eraser: false })}
              />
            ))}
            {INK_WIDTHS.map((width) => (
              <button
                key={width}
                type="button"
                className="ov-button ink-width"
                title={`Traço ${width}px`}
                aria-label={`Traço ${width}px`}
                aria-pressed={!settings.eraser && settings.width === width}
                onClick={() => pick({ width, eraser: false })}
              >
                <span className="ink-width__dot" style={{ width: width + 2, height: width + 2 }} />
              </button>
            ))}
            <button type="button" className="ov-button" aria-pressed={settings.eraser} onClick={() => pick({ eraser: !settings.eraser })}>
              <Eraser size={14} aria-hidden="true" /> Borracha
            </button>
            <button type="button" className="ov-button" disabled={empty} onClick={() => surface.current?.undo()}>
              <Undo2 size={14} aria-hidden="true" /> Desfazer
            </button>
            <button type="button" className="ov-button" disabled={empty} onClick={() => surface.current?.clear()}>
              <Trash2 size={14} aria-hidden="true" /> Limpar
            </button>
            <label className="ink-opacity">
              Opacidade do papel
              <input type="range" min={0} max={95} value={Math.round(opacity * 100)} onChange={(event) => setOpacity(Number(event.target.value) / 100)} />
            </label>
            <button type="button" className="ov-button" aria-pressed={calculatorOpen} onClick={() => setCalculatorOpen((open) => !open)}>
              <CalculatorIcon size={14} aria-hidden="true" /> Calculadora científica
            </button>
            <button type="button" className="ov-button" title={mode.tooltip} onClick={() => pick({ mode: mode.next as InputMode })}>
              <ModeIcon size={14} aria-hidden="true" /> {mode.label}
            </button>
            <button type="button" className="ov-button ov-button--primary" disabled={empty || saving} onClick={() => void save()}>
              {saving ? 'enviando…' : 'Salvar no notebook'}
            </button>
            <button type="button" className="ov-button" disabled={saving} onClick={() => void requestClose()}>
              <X size={14} aria-hidden="true" /> Fechar
            </button>
          </div>
          {empty && <p className="ink-hint">{`${mode.hint} A lição continua visível por baixo: ajuste o papel.`}</p>}
        </div>
        {calculatorOpen && <Calculator />}
      </div>
      {/* Beside the sheet, not in it: the sheet keeps Tab inside itself. */}
      {dialogs.dialog}
    </>,
    document.body,
  );
}
