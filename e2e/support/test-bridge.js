// Stands in for the desktop host inside Chromium: defines window.__ORVEL_HOST__ = {invoke, listen}
// with the host's rules (window labels, capabilities, failure texts, size limits, the focus-alert
// generation) and exposes window.__ORVEL_TEST__ so tests can read the calls and drive the host's side.
// Self-contained: inject it before the page's scripts (Playwright: addInitScript({ path })).
// When the harness exposes a binding named __orvelHostRecord, every call and host-side happening is
// also reported to it, so a test can read them across reloads and windows.
(() => {
  'use strict';
  if (window.top !== window || window.__ORVEL_HOST__) return; // the host serves its own top frame only

  const ALERT_TITLE = 'Sessão de foco';
  const ALERT_BODY = 'Seu tempo de foco terminou.';
  const SESSION_MAX_UTF8_BYTES = 16384;
  const SESSION_MAX_UTF16_UNITS = 1280; // the credential store's own limit
  const MAX_ALERT_AHEAD_MS = 86400000;
  const FOCUS_ACTIONS = ['open', 'seal', 'abort', 'hide'];

  // Argument checks of the bridge, with the kind named in its refusal.
  const TEXT = [(value) => typeof value === 'string', 'text'];
  const FLAG = [(value) => typeof value === 'boolean', 'a boolean'];
  const isUnsigned = (value) => typeof value === 'number' && Number.isInteger(value) && value >= 0;
  const HANDLE = [(value) => isUnsigned(value) && value <= 0xffffffff, 'an unsigned integer'];
  const UNSIGNED_OR_NULL = [(value) => value === undefined || value === null || isUnsigned(value), 'an unsigned integer or null'];

  // Which windows may call what, and the arguments the bridge checks before any command runs.
  const COMMANDS = {
    read_session: { windows: ['main'], args: {} },
    write_session: { windows: ['main'], args: { value: TEXT } },
    delete_session: { windows: ['main'], args: {} },
    set_focus_widget: { windows: ['main'], args: { active: FLAG } },
    focus_widget_action: { windows: ['focus'], args: { action: TEXT } },
    schedule_focus: { windows: ['main'], args: { deadline: UNSIGNED_OR_NULL } },
    restart_app: { windows: ['main'], args: {} },
    open_url: { windows: ['main'], args: { url: TEXT } },
    notification_permission: { windows: ['main'], args: {} },
    notification_request: { windows: ['main'], args: {} },
    notification_show: { windows: ['main'], args: { title: TEXT, body: TEXT } },
    update_check: { windows: ['main'], args: {} },
    update_download_and_install: { windows: ['main'], args: { rid: HANDLE } },
    resource_close: { windows: ['main', 'focus'], args: { rid: HANDLE } },
    start_dragging: { windows: ['focus'], args: {} },
    reset_media_access: { windows: ['main'], args: {} },
  };

  const label = () => (window.__ORVEL_WINDOW__ === 'focus' ? 'focus' : 'main');
  const listeners = new Map(); // event name -> Set of handlers
  const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('orvel-test-bridge') : null;
  const report = (entry) => {
    if (typeof window.__orvelHostRecord === 'function') window.__orvelHostRecord(entry).catch(() => {});
  };

  // The vault lives in IndexedDB, which the interface never uses, so it survives reloads of the
  // same browser context the way the credential store survives restarts of the program.
  const vault = (() => {
    const open = () =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('orvel-test-bridge', 1);
        request.onupgradeneeded = () => request.result.createObjectStore('vault');
        request.onsuccess = () => resolve(request.result);
        request.onerror = () => reject(request.error);
      });
    const run = async (mode, action) => {
      const db = await open();
      try {
        return await new Promise((resolve, reject) => {
          const transaction = db.transaction('vault', mode);
          const request = action(transaction.objectStore('vault'));
          transaction.oncomplete = () => resolve(request.result);
          transaction.onerror = () => reject(transaction.error);
        });
      } finally {
        db.close();
      }
    };
    return {
      read: async () => (await run('readonly', (store) => store.get('session'))) ?? null,
      write: (text) => run('readwrite', (store) => store.put(text, 'session')).then(() => null),
      clear: () => run('readwrite', (store) => store.delete('session')).then(() => null),
    };
  })();

  const test = {
    /** Every invoke: {command, args, window, at, ok, result | error}. */
    calls: [],
    /** Notifications the host showed: the focus alert and notification_show. */
    notifications: [],
    openedUrls: [],
    mediaAccessResets: 0,
    focusWidgetOpen: false,
    alertGeneration: 0,
    /** "granted", "denied" or "default"; notification_request turns "default" into permissionOnRequest. */
    notificationPermission: 'default',
    permissionOnRequest: 'denied',
    /** What update_check answers: null or {version, currentVersion, date, body}. */
    update: null,
    failures: {},
    vault,
    /** Makes a command fail with the given text until cleared with null. */
    setFailure(command, text) {
      if (text === null) delete test.failures[command];
      else test.failures[command] = text;
    },
    /** Delivers a host event to this window's listeners. */
    emit(event, payload) {
      for (const handler of [...(listeners.get(event) || [])]) handler(payload);
    },
  };

  function utf8Length(text) {
    return new TextEncoder().encode(text).length;
  }

  function allowedAddress(url) {
    let parsed;
    try {
      parsed = new URL(url);
    } catch {
      return false;
    }
    if (parsed.protocol === 'https:') return true;
    return parsed.protocol === 'http:' && ['127.0.0.1', 'localhost', '[::1]'].includes(parsed.hostname);
  }

  let nextRid = 1;
  const heldUpdates = new Map();

  function fireAlertLater(deadline, generation) {
    window.setTimeout(() => {
      if (test.alertGeneration !== generation) return;
      const shown = { title: ALERT_TITLE, body: ALERT_BODY, deadline };
      test.notifications.push(shown);
      report({ kind: 'notification', ...shown });
    }, deadline - Date.now());
  }

  // The commands themselves, each checking the caller's label as the host does.
  const HANDLERS = {
    async read_session(args, from) {
      if (from !== 'main') throw 'Session access denied';
      return vault.read();
    },
    async write_session({ value }, from) {
      if (utf8Length(value) > SESSION_MAX_UTF8_BYTES) throw 'Session too large';
      if (from !== 'main') throw 'Session access denied';
      if (value.length > SESSION_MAX_UTF16_UNITS) throw 'Could not save session';
      return vault.write(value);
    },
    async delete_session(args, from) {
      if (from !== 'main') throw 'Session access denied';
      return vault.clear();
    },
    async set_focus_widget({ active }, from) {
      if (from !== 'main') throw 'Denied';
      if (test.focusWidgetOpen !== active) report({ kind: 'focus-widget', open: active });
      test.focusWidgetOpen = active;
      return null;
    },
    async focus_widget_action({ action }, from) {
      if (from !== 'focus') throw 'Denied';
      if (!FOCUS_ACTIONS.includes(action)) throw 'Unknown action';
      if (action === 'hide') {
        test.focusWidgetOpen = false;
        report({ kind: 'focus-widget', open: false });
      } else if (channel) {
        channel.postMessage({ event: 'focus-widget:action', payload: action });
      }
      report({ kind: 'focus-action', action });
      return null;
    },
    async schedule_focus({ deadline }, from) {
      if (from !== 'main') throw 'Denied';
      test.alertGeneration += 1; // every call cancels the pending alert, even a refused one
      const generation = test.alertGeneration;
      if (deadline === undefined || deadline === null) return null;
      const now = Math.max(0, Date.now());
      if (!(deadline > now && deadline - now <= MAX_ALERT_AHEAD_MS)) throw 'Invalid deadline';
      fireAlertLater(deadline, generation);
      return null;
    },
    async restart_app(args, from) {
      if (from !== 'main') throw 'Denied';
      window.setTimeout(() => window.location.reload(), 0);
      return new Promise(() => {}); // the process ends: the call never answers
    },
    async reset_media_access() {
      test.mediaAccessResets += 1;
      return null;
    },
    async open_url({ url }) {
      if (!allowedAddress(url)) throw 'Address not allowed: only https, or http to this computer';
      test.openedUrls.push(url);
      return null;
    },
    async notification_permission() {
      return test.notificationPermission === 'granted';
    },
    async notification_request() {
      if (test.notificationPermission === 'default') test.notificationPermission = test.permissionOnRequest;
      return test.notificationPermission;
    },
    async notification_show({ title, body }) {
      test.notifications.push({ title, body });
      report({ kind: 'notification', title, body });
      return null;
    },
    async update_check() {
      if (!test.update) return null;
      const rid = nextRid++;
      heldUpdates.set(rid, test.update);
      return { rid, ...test.update };
    },
    async update_download_and_install({ rid }) {
      if (!heldUpdates.has(rid)) throw 'Invalid resource id';
      return null;
    },
    async resource_close({ rid }) {
      heldUpdates.delete(rid);
      return null;
    },
    async start_dragging() {
      return null;
    },
  };

  /** The bridge's own refusal, before any command runs; null when the call may go on. */
  function bridgeRefusal(command, args, from) {
    const spec = Object.prototype.hasOwnProperty.call(COMMANDS, command) ? COMMANDS[command] : null;
    if (!spec) return `Unknown command: ${command}`;
    if (!spec.windows.includes(from)) return `Command ${command} is not allowed in this window`;
    if (typeof args !== 'object' || Array.isArray(args)) return 'Invalid arguments: expected an object';
    for (const [name, [check, expected]] of Object.entries(spec.args)) {
      if (!check((args || {})[name])) return `Invalid argument ${name}: expected ${expected}`;
    }
    return null;
  }

  async function invoke(command, args = {}) {
    const from = label();
    const call = { command, args: args && typeof args === 'object' ? { ...args } : args, window: from, at: Date.now() };
    test.calls.push(call);
    const finish = (outcome) => {
      Object.assign(call, outcome);
      report({ kind: 'call', ...call });
    };
    const refusal = bridgeRefusal(command, args === null ? {} : args, from);
    if (refusal) {
      finish({ ok: false, error: refusal });
      throw refusal;
    }
    if (Object.prototype.hasOwnProperty.call(test.failures, command)) {
      finish({ ok: false, error: test.failures[command] });
      throw test.failures[command];
    }
    try {
      const result = await HANDLERS[command](args || {}, from);
      finish({ ok: true, result });
      return result === undefined ? null : JSON.parse(JSON.stringify(result));
    } catch (failure) {
      const text = typeof failure === 'string' ? failure : String(failure && failure.message ? failure.message : failure);
      finish({ ok: false, error: text });
      throw text;
    }
  }

  function listen(event, handler) {
    if (typeof handler !== 'function') throw new TypeError('listen needs a handler');
    if (!listeners.has(event)) listeners.set(event, new Set());
    listeners.get(event).add(handler);
    return () => listeners.get(event).delete(handler);
  }

  // Actions pressed in a focus window of the same browser context reach the main windows.
  if (channel) {
    channel.onmessage = (message) => {
      if (label() === 'main' && message.data && message.data.event === 'focus-widget:action') {
        test.emit('focus-widget:action', message.data.payload);
      }
    };
  }

  Object.defineProperty(window, '__ORVEL_HOST__', { value: Object.freeze({ invoke, listen }), configurable: false });
  Object.defineProperty(window, '__ORVEL_TEST__', { value: test, configurable: false });
})();
