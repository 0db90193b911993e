import { DRAG_REST, dragBy, relaxLook, type DragLook } from './drag-look';
import { isEmptySpace, ownsWheel, scrollableInDirection } from './pointer-targets';
import { swipeStep, WheelStepper } from './wheel-steps';

export interface PointerInputHost {
  readonly container: HTMLElement;
  readonly focusLayer: HTMLElement;
  readonly stepThreshold: number;
  /** A flight or intro runs: wheel and swipe steps wait for it. */
  flying(): boolean;
  /** Any key, press or touch (skips a running intro; frames yield to it). */
  input(): void;
  /** Wheel or swipe step. */
  step(direction: 1 | -1): void;
  /** The pointer moved (`dragging`: the view is being dragged) or a drag ended. */
  moved(dragging: boolean): void;
}

/**
 * The pointer over the stage: parallax position, whether it is over a panel, the drag that turns
 * the view, and wheel and swipe steps for the shell.
 */
export class PointerInput {
  /** Pointer position over the container, −1..1 on each axis. */
  pointer: [number, number] = [0, 0];
  overPanel = false;
  drag: DragLook = DRAG_REST;
  private dragFrom: [number, number] | null = null;
  private swipeFrom: { x: number; y: number; at: number } | null = null;
  private readonly stepper: WheelStepper;
  private readonly removers: (() => void)[] = [];

  constructor(private readonly host: PointerInputHost) {
    this.stepper = new WheelStepper(host.stepThreshold);
    const { container } = host;
    const passive = { passive: true };
    this.listen(container, 'pointermove', this.onPointerMove);
    this.listen(container, 'pointerdown', this.onPointerDown);
    this.listen(container, 'pointerup', this.onPointerUp);
    this.listen(container, 'pointercancel', this.onPointerUp);
    this.listen(container, 'wheel', this.onWheel, passive);
    this.listen(container, 'touchstart', this.onTouchStart, passive);
    this.listen(container, 'touchend', this.onTouchEnd, passive);
    this.listen(window, 'keydown', () => host.input(), true);
  }

  /** Springs a released drag back; true while it still moves. */
  relax(dtSeconds: number): boolean {
    this.drag = relaxLook(this.drag, dtSeconds);
    return this.drag.dragging || this.drag.yaw !== 0 || this.drag.pitch !== 0;
  }

  dispose(): void {
    for (const remove of this.removers.splice(0)) remove();
  }

  private listen<E extends Event>(
    target: EventTarget, type: string, handler: (event: E) => void, options?: boolean | AddEventListenerOptions,
  ): void {
    const listener = handler as EventListener;
    target.addEventListener(type, listener, options);
    this.removers.push(() => target.removeEventListener(type, listener, options));
  }

  private readonly onPointerMove = (e: PointerEvent) => {
    const { container, focusLayer } = this.host;
    const r = container.getBoundingClientRect();
    this.pointer = [((e.clientX - r.left) / r.width) * 2 - 1, ((e.clientY - r.top) / r.height) * 2 - 1];
    const target = e.target as Element | null;
    this.overPanel = !!target && ((focusLayer.contains(target) && target !== focusLayer) || !!target.closest?.('[data-tesseract-slot]'));
    if (this.dragFrom) {
      this.drag = dragBy(this.drag, e.clientX - this.dragFrom[0], e.clientY - this.dragFrom[1]);
      this.dragFrom = [e.clientX, e.clientY];
    }
    this.host.moved(this.dragFrom !== null);
  };

  private readonly onPointerDown = (e: PointerEvent) => {
    this.host.input();
    if (e.button !== 0 || e.pointerType !== 'mouse' || !isEmptySpace(e.target, this.host.container)) return;
    this.dragFrom = [e.clientX, e.clientY];
    this.host.container.setPointerCapture?.(e.pointerId);
  };

  private readonly onPointerUp = () => {
    if (!this.dragFrom) return;
    this.dragFrom = null;
    this.drag = { ...this.drag, dragging: false };
    this.host.moved(true);
  };

  private readonly onWheel = (e: WheelEvent) => {
    const { container } = this.host;
    if (e.ctrlKey || Math.abs(e.deltaX) > Math.abs(e.deltaY) || ownsWheel(e.target, container)) return;
    if (scrollableInDirection(e.target, container, Math.sign(e.deltaY))) return;
    const step = this.stepper.feed(e.deltaY, e.deltaMode === 1, performance.now(), this.host.flying());
    if (step) this.host.step(step);
  };

  private readonly onTouchStart = (e: TouchEvent) => {
    this.host.input();
    this.swipeFrom = e.touches.length === 1 ? { x: e.touches[0].clientX, y: e.touches[0].clientY, at: performance.now() } : null;
  };

  private readonly onTouchEnd = (e: TouchEvent) => {
    const from = this.swipeFrom;
    this.swipeFrom = null;
    const touch = e.changedTouches[0];
    const { container } = this.host;
    if (!from || !touch || ownsWheel(e.target, container)) return;
    const dy = touch.clientY - from.y;
    if (scrollableInDirection(e.target, container, dy < 0 ? 1 : -1)) return;
    const step = swipeStep(touch.clientX - from.x, dy, performance.now() - from.at);
    if (step && !this.host.flying()) this.host.step(step);
  };
}
