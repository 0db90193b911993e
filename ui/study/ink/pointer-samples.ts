import type { InkPoint, PointerKind, Stroke } from './stroke-outline';

/** Turning pointer events into ink points, at the full resolution the device reports. */

export type PointerSampleEvent = Pick<PointerEvent, 'clientX' | 'clientY' | 'pressure' | 'pointerType'> & {
  getCoalescedEvents?: () => PointerEvent[];
};

export function pointerKind(pointerType: string): PointerKind {
  return pointerType === 'pen' || pointerType === 'touch' ? pointerType : 'mouse';
}

/** A pen's own pressure (clamped, 0.25 when it reports none); fingers and mice a steady 0.5. */
export function samplePressure(pointerType: string, pressure: number): number {
  if (pointerKind(pointerType) !== 'pen') return 0.5;
  if (!Number.isFinite(pressure) || pressure <= 0) return 0.25;
  return Math.min(1, Math.max(0.1, pressure));
}

export function sampleEvent(event: PointerSampleEvent, origin: { left: number; top: number }): InkPoint {
  return [event.clientX - origin.left, event.clientY - origin.top, samplePressure(event.pointerType, event.pressure)];
}

/**
 * Appends the event's samples (its coalesced events when the browser offers them) to the stroke,
 * skipping a sample that lands where the last one did. Returns how many were added.
 */
export function addSamples(stroke: Stroke, event: PointerSampleEvent, origin: { left: number; top: number }): number {
  const coalesced = event.getCoalescedEvents?.() ?? [];
  const events: PointerSampleEvent[] = coalesced.length > 0 ? coalesced : [event];
  let added = 0;
  for (const each of events) {
    const sample = sampleEvent(each, origin);
    const last = stroke.points[stroke.points.length - 1];
    if (last && last[0] === sample[0] && last[1] === sample[1]) continue;
    stroke.points.push(sample);
    added += 1;
  }
  return added;
}
