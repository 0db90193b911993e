import { decidePointerDown, isPalm, type InputMode } from './ink-rules';
import { addSamples, pointerKind, sampleEvent } from './pointer-samples';
import { drawStroke, finishStroke, type Stroke } from './stroke-outline';

export interface PenSettings {
  colour: string;
  width: number;
  eraser: boolean;
  mode: InputMode;
}

type InkPointerEvent = Pick<PointerEvent, 'pointerId' | 'pointerType' | 'clientX' | 'clientY' | 'pressure' | 'width' | 'height' | 'buttons'> & {
  getCoalescedEvents?: () => PointerEvent[];
};

/**
 * The drawing engine of the ink sheet. Finished ink lives on an off-screen base canvas; a frame
 * is that base plus the stroke in progress, at most one frame per display refresh.
 */
export class InkSurface {
  readonly strokes: Stroke[] = [];
  private active: { stroke: Stroke; pointerId: number } | null = null;
  private penSeen = false;
  private readonly base = document.createElement('canvas');
  private frameRequest: number | null = null;
  private dpr = 1;

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly settings: () => PenSettings,
    private readonly onChange: () => void,
  ) {}

  get hasInk(): boolean {
    return this.strokes.length > 0;
  }

  get pixelRatio(): number {
    return this.dpr;
  }

  /** Matches the canvas to its CSS size at the device pixel ratio and redraws everything. */
  resize(cssWidth: number, cssHeight: number, dpr: number): void {
    this.dpr = dpr;
    const width = Math.max(1, Math.floor(cssWidth * dpr));
    const height = Math.max(1, Math.floor(cssHeight * dpr));
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    this.rebuildBase();
    this.renderFrame();
  }

  pointerDown(event: InkPointerEvent): void {
    const kind = pointerKind(event.pointerType);
    const active = this.active ? { pointerId: this.active.pointerId, kind: this.active.stroke.pointerKind, captured: this.holdsCapture(this.active.pointerId) } : null;
    const decision = decidePointerDown(this.settings().mode, active, { pointerId: event.pointerId, kind, palm: isPalm(event) }, this.penSeen);
    this.penSeen = decision.penSeen;
    if (decision.commitActive) this.finish();
    if (decision.action === 'ignore') return;
    if (decision.action === 'replace' && this.active) {
      this.release(this.active.pointerId);
      this.active = null;
    }
    const { colour, width, eraser } = this.settings();
    this.active = { pointerId: event.pointerId, stroke: { colour, width, eraser, pointerKind: kind, points: [sampleEvent(event, this.origin())] } };
    try {
      this.canvas.setPointerCapture(event.pointerId);
    } catch {
      // A pointer that is already gone cannot be captured; its stroke ends on the next event.
    }
    this.scheduleFrame();
  }

  pointerMove(event: InkPointerEvent): void {
    if (!this.active) {
      if (event.buttons > 0 || event.pressure > 0) this.pointerDown(event);
      return;
    }
    if (event.pointerId !== this.active.pointerId) return;
    if (addSamples(this.active.stroke, event, this.origin()) > 0) this.scheduleFrame();
  }

  pointerUp(event: InkPointerEvent): void {
    if (!this.active || event.pointerId !== this.active.pointerId) return;
    addSamples(this.active.stroke, event, this.origin());
    this.finish();
  }

  /** Cancel and lost capture end the stroke as it stands. */
  pointerEnd(pointerId: number): void {
    if (this.active && pointerId === this.active.pointerId) this.finish();
  }

  undo(): void {
    if (this.strokes.length === 0) return;
    this.strokes.pop();
    this.rebuildBase();
    this.renderFrame();
    this.onChange();
  }

  clear(): void {
    if (this.strokes.length === 0 && !this.active) return;
    this.strokes.length = 0;
    this.active = null;
    this.rebuildBase();
    this.renderFrame();
    this.onChange();
  }

  /** Draws the current frame now (before an export). */
  renderFrame(): void {
    if (this.frameRequest !== null) {
      cancelAnimationFrame(this.frameRequest);
      this.frameRequest = null;
    }
    const ctx = this.canvas.getContext('2d');
    if (!ctx) return;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, this.canvas.width, this.canvas.height);
    ctx.drawImage(this.base, 0, 0);
    if (this.active) {
      ctx.setTransform(this.dpr, 0, 0, this.dpr, 0, 0);
      drawStroke(ctx, this.active.stroke);
    }
  }

  dispose(): void {
    if (this.frameRequest !== null) cancelAnimationFrame(this.frameRequest);
    this.frameRequest = null;
  }

  private finish(): void {
    const active = this.active;
    if (!active) return;
    this.active = null;
    finishStroke(active.stroke);
    this.strokes.push(active.stroke);
    this.release(active.pointerId);
    if (this.base.width !== this.canvas.width || this.base.height !== this.canvas.height) this.rebuildBase();
    else this.drawOnBase(active.stroke);
    this.scheduleFrame();
    this.onChange();
  }

  private release(pointerId: number): void {
    try {
      if (this.holdsCapture(pointerId)) this.canvas.releasePointerCapture(pointerId);
    } catch {
      // Already released by the browser.
    }
  }

  private holdsCapture(pointerId: number): boolean {
    try {
      return this.canvas.hasPointerCapture(pointerId);
    } catch {
      return false;
    }
  }

  private origin() {
    const rect = this.canvas.getBoundingClientRect();
    return { left: rect.left, top: rect.top };
  }

  private drawOnBase(stroke: Stroke): void {
    const ctx = this.base.getContext('2d');
    if (!ctx) return;
    ctx.setTransform(this.dpr, 0, 0, this.dpr, 0, 0);
    drawStroke(ctx, stroke);
  }

  private rebuildBase(): void {
    this.base.width = this.canvas.width;
    this.base.height = this.canvas.height;
    const ctx = this.base.getContext('2d');
    if (!ctx) return;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, this.base.width, this.base.height);
    for (const stroke of this.strokes) this.drawOnBase(stroke);
  }

  private scheduleFrame(): void {
    if (this.frameRequest !== null) return;
    this.frameRequest = requestAnimationFrame(() => {
      this.frameRequest = null;
      this.renderFrame();
    });
  }
}
