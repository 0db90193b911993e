declare global {
  interface Window {
    __ORVEL_WINDOW__?: unknown;
  }
}

/** The host marks the focus window before any script runs; any other value means the main window. */
export function isFocusWindow(): boolean {
  return window.__ORVEL_WINDOW__ === 'focus';
}
