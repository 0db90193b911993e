/** One event of a run's stream: a JSON object with a `type`. */
export type RunEvent = { readonly type: string; readonly [field: string]: unknown };

export interface FrameReader {
  /** Takes the next chunk of the body and returns the events of every frame it completed. */
  push(chunk: Uint8Array): RunEvent[];
  /** Ends the body: a last frame without its blank line still counts. */
  finish(): RunEvent[];
}

function eventsOf(frame: string): RunEvent[] {
  const events: RunEvent[] = [];
  for (const line of frame.split('\n')) {
    if (!line.startsWith('data:')) continue;
    try {
      const value: unknown = JSON.parse(line.slice(5).trim());
      if (value && typeof value === 'object' && !Array.isArray(value) && typeof (value as RunEvent).type === 'string') {
        events.push(value as RunEvent);
      }
    } catch {
      // An event that is not JSON is skipped; the rest of the run goes on.
    }
  }
  return events;
}

/**
 * Reads a run's event stream as it arrives: UTF-8 decoded across chunk boundaries, split into frames
 * at blank lines, the unfinished remainder kept for the next chunk.
 */
export function createFrameReader(): FrameReader {
  const decoder = new TextDecoder('utf-8');
  let pending = '';

  const take = (text: string, final: boolean): RunEvent[] => {
    // A "\r\n" may be split across two chunks, so line ends are normalised on the joined text.
    pending = (pending + text).replace(/\r\n?/g, (match, offset: number, whole: string) =>
      match === '\r' && offset === whole.length - 1 && !final ? match : '\n',
    );
    const frames = pending.split('\n\n');
    pending = final ? '' : frames.pop()!;
    return frames.flatMap(eventsOf);
  };

  return {
    push: (chunk) => take(decoder.decode(chunk, { stream: true }), false),
    finish: () => take(decoder.decode(), true),
  };
}
