import { dispatchUnauthorized } from '../api/api-error';
import { parseLiveEvent, SYNC_EVENT, type LiveEvent, type StreamStatus } from './live-event';

/** The part of EventSource the stream uses; tests hand in a fake. */
export interface EventSourceLike {
  onopen: ((event: Event) => void) | null;
  onerror: ((event: Event) => void) | null;
  onmessage: ((event: MessageEvent) => void) | null;
  addEventListener(type: string, listener: (event: MessageEvent) => void): void;
  close(): void;
}

export interface EventStreamOptions {
  readToken: () => string | null;
  streamUrl: () => string;
  createSource?: (url: string) => EventSourceLike;
  /** Called when the server says the token expired; the session layer signs out on it. */
  onAuthExpired?: () => void;
}

export interface EventStream {
  connect(): void;
  reconnect(): void;
  disconnect(): void;
  subscribe(listener: (event: LiveEvent) => void): () => void;
  subscribeStatus(listener: (status: StreamStatus) => void): () => void;
  getStatus(): StreamStatus;
}

export const WATCHDOG_MS = 45_000;
export const DEGRADED_AFTER_MS = 15_000;

/** Waits 1, 2, 4, 8 s, then 15 s for every later attempt. */
export function reconnectDelay(attempts: number): number {
  return Math.min(15_000, 1000 * 2 ** Math.min(attempts, 4));
}

/**
 * One Server-Sent Events connection with its own backoff, watchdog and status.
 *
 *   off → connecting → live ⇄ reconnecting → degraded (after 15 s) → live
 *   any → off on disconnect, expiry or no token
 */
export function createEventStream(options: EventStreamOptions): EventStream {
  const createSource = options.createSource ?? ((url: string) => new EventSource(url) as EventSourceLike);
  const onAuthExpired = options.onAuthExpired ?? dispatchUnauthorized;

  let wanted = false;
  let source: EventSourceLike | null = null;
  let sourceToken: string | null = null;
  let attempts = 0;
  let status: StreamStatus = 'off';
  let reconnectTimer: ReturnType<typeof setTimeout> | null = null;
  let reconnectToken: string | null = null;
  let degradedTimer: ReturnType<typeof setTimeout> | null = null;
  let watchdogTimer: ReturnType<typeof setTimeout> | null = null;
  const listeners = new Set<(event: LiveEvent) => void>();
  const statusListeners = new Set<(status: StreamStatus) => void>();

  function setStatus(next: StreamStatus): void {
    if (next === status) return;
    status = next;
    for (const listener of [...statusListeners]) listener(next);
  }

  function emit(event: LiveEvent): void {
    for (const listener of [...listeners]) {
      try {
        listener(event);
      } catch (error) {
        // One broken subscriber must not starve the others.
        console.error(error);
      }
    }
  }

  function clearWatchdog(): void {
    if (watchdogTimer !== null) clearTimeout(watchdogTimer);
    watchdogTimer = null;
  }

  function clearTimers(): void {
    if (reconnectTimer !== null) clearTimeout(reconnectTimer);
    if (degradedTimer !== null) clearTimeout(degradedTimer);
    reconnectTimer = null;
    degradedTimer = null;
    clearWatchdog();
  }

  function closeSource(): void {
    clearWatchdog();
    if (source) source.close();
    source = null;
  }

  function armWatchdog(): void {
    clearWatchdog();
    watchdogTimer = setTimeout(() => {
      watchdogTimer = null;
      scheduleReconnect();
    }, WATCHDOG_MS);
  }

  function markLive(): void {
    if (reconnectTimer !== null) clearTimeout(reconnectTimer);
    if (degradedTimer !== null) clearTimeout(degradedTimer);
    reconnectTimer = null;
    degradedTimer = null;
    attempts = 0;
    const wasLive = status === 'live';
    setStatus('live');
    armWatchdog();
    if (!wasLive) emit(SYNC_EVENT);
  }

  function markReconnecting(): void {
    if (status !== 'degraded') setStatus('reconnecting');
    if (degradedTimer !== null) return;
    degradedTimer = setTimeout(() => {
      degradedTimer = null;
      if (wanted && status !== 'live') setStatus('degraded');
    }, DEGRADED_AFTER_MS);
  }

  function scheduleReconnect(): void {
    if (!wanted) return;
    reconnectToken = options.readToken();
    closeSource();
    markReconnecting();
    if (reconnectTimer !== null) return;
    reconnectTimer = setTimeout(() => {
      reconnectTimer = null;
      attempts += 1;
      connect();
    }, reconnectDelay(attempts));
  }

  function open(token: string): void {
    let created: EventSourceLike;
    try {
      created = createSource(options.streamUrl());
    } catch {
      scheduleReconnect();
      return;
    }
    source = created;
    armWatchdog();
    const current = () => source === created && wanted;

    created.onopen = () => {
      if (current()) markLive();
    };
    created.onerror = () => {
      if (current()) scheduleReconnect();
    };
    created.onmessage = (message) => {
      if (!current()) return;
      const event = parseLiveEvent(String(message.data));
      if (!event) return;
      markLive();
      emit(event);
    };
    created.addEventListener('stream-status', (message) => {
      if (!current()) return;
      armWatchdog();
      const state = parseState(message.data);
      if (state === 'live') markLive();
      else if (state === 'degraded') markReconnecting();
    });
    created.addEventListener('auth-expired', () => {
      if (!current() || options.readToken() !== token) return;
      wanted = false;
      clearTimers();
      closeSource();
      setStatus('off');
      onAuthExpired();
    });
  }

  function connect(): void {
    const token = options.readToken();
    if (!token) {
      wanted = false;
      clearTimers();
      closeSource();
      setStatus('off');
      return;
    }
    wanted = true;
    if (source && sourceToken === token) return;
    if (reconnectTimer !== null && reconnectToken === token) return;
    if (reconnectTimer !== null) {
      clearTimeout(reconnectTimer);
      reconnectTimer = null;
      attempts = 0;
    }
    closeSource();
    sourceToken = token;
    if (attempts === 0) setStatus('connecting');
    open(token);
  }

  function disconnect(): void {
    wanted = false;
    attempts = 0;
    clearTimers();
    closeSource();
    setStatus('off');
  }

  function reconnect(): void {
    if (!options.readToken()) {
      disconnect();
      return;
    }
    clearTimers();
    closeSource();
    attempts = 0;
    connect();
  }

  return {
    connect,
    reconnect,
    disconnect,
    subscribe(listener) {
      listeners.add(listener);
      connect();
      return () => {
        listeners.delete(listener);
      };
    },
    subscribeStatus(listener) {
      statusListeners.add(listener);
      return () => {
        statusListeners.delete(listener);
      };
    },
    getStatus: () => status,
  };
}

function parseState(data: unknown): string | null {
  try {
    const value = JSON.parse(String(data)) as { state?: unknown };
    return typeof value?.state === 'string' ? value.state : null;
  } catch {
    return null;
  }
}
