// Reads a Server-Sent Events answer frame by frame, for tests and the benchmark.
export type SseFrame = { event: string; data: string; comment: boolean };

export type SseStream = {
  status: number;
  headers: Headers;
  /** The next frame, or undefined once the stream has ended. */
  next(timeoutMs?: number): Promise<SseFrame | undefined>;
  /** The next frame that is not a heartbeat comment. */
  nextMessage(timeoutMs?: number): Promise<SseFrame | undefined>;
  close(): void;
};

function parseFrame(block: string): SseFrame {
  const frame: SseFrame = { event: 'message', data: '', comment: false };
  const data: string[] = [];
  for (const line of block.split('\n')) {
    if (line.startsWith(':')) frame.comment = true;
    else if (line.startsWith('event:')) frame.event = line.slice(6).trim();
    else if (line.startsWith('data:')) data.push(line.slice(5).replace(/^ /, ''));
  }
  frame.data = data.join('\n');
  if (data.length > 0 || frame.event !== 'message') frame.comment = false;
  return frame;
}

export async function openSse(url: string, headers: Record<string, string> = {}): Promise<SseStream> {
  const controller = new AbortController();
  const response = await fetch(url, { headers: { Accept: 'text/event-stream', ...headers }, signal: controller.signal });
  const reader = response.body!.getReader();
  const decoder = new TextDecoder();
  let buffer = '';
  const frames: SseFrame[] = [];
  let ended = false;

  async function fill(): Promise<void> {
    const { value, done } = await reader.read();
    if (done) {
      ended = true;
      return;
    }
    buffer += decoder.decode(value, { stream: true });
    let boundary: number;
    while ((boundary = buffer.indexOf('\n\n')) >= 0) {
      frames.push(parseFrame(buffer.slice(0, boundary)));
      buffer = buffer.slice(boundary + 2);
    }
  }

  async function next(timeoutMs = 5000): Promise<SseFrame | undefined> {
    const deadline = Date.now() + timeoutMs;
    while (frames.length === 0 && !ended) {
      const left = deadline - Date.now();
      if (left <= 0) throw new Error('no event-stream frame in time');
      let timer: NodeJS.Timeout | undefined;
      await Promise.race([
        fill(),
        new Promise((_, reject) => (timer = setTimeout(() => reject(new Error('no event-stream frame in time')), left))),
      ]).finally(() => clearTimeout(timer));
    }
    return frames.shift();
  }

  return {
    status: response.status,
    headers: response.headers,
    next,
    async nextMessage(timeoutMs) {
      for (;;) {
        const frame = await next(timeoutMs);
        if (!frame || !frame.comment) return frame;
      }
    },
    close: () => controller.abort(),
  };
}
