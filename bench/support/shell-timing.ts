// In-page measurements of the shell, kept as page source text so that any driver (Playwright or
// WebDriver) can run them unchanged: the TypeScript runner would otherwise add helpers the page lacks.

/** Counts the page's requests still in flight, so a measurement ends only once its data has arrived. */
export const REQUEST_COUNTER = `(() => {
  if (window.__openRequests) return;
  let open = 0;
  const fetch = window.fetch.bind(window);
  window.__openRequests = () => open;
  window.fetch = (...args) => {
    open += 1;
    return fetch(...args).finally(() => { open -= 1; });
  };
})()`;

// Settled: the place shows, its page's chunk has loaded (no "Montando a estante…") and its data has
// arrived (no loading panel, no request in flight); the time is taken at the first frame painted after.
const SETTLED = `
  const loading = () => document.querySelector('.ov-spinner') !== null
    || [...document.querySelectorAll('[role="status"]')].some((e) => e.textContent === 'Montando a estante…');
  const settled = (placed, start, done) => {
    const check = () => {
      if (!placed() || loading() || window.__openRequests() > 0) return requestAnimationFrame(check);
      requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
    };
    requestAnimationFrame(check);
  };`;

// The place a fragment names shows (the Núcleo is "game").
const PLACED = `
  const placedAt = (target) => () => target === 'game'
    ? document.title === 'Núcleo: orvel'
    : document.querySelector('[data-place$="/' + target + '"]') !== null;`;

/** `(target) => Promise<ms>`: from setting the fragment to the first frame painted with the settled shelf. */
export const HOP_IN_PAGE = `(target) => new Promise((done) => {
  ${SETTLED}
  ${PLACED}
  const start = performance.now();
  location.hash = '#/' + target;
  settled(placedAt(target), start, done);
})`;

/**
 * `(target) => Promise<number[]>`: the intervals between the page's frames from setting the fragment
 * until the shelf settles, the scene's flight included. The scene draws in the page's frames, so an
 * interval longer than the display's pace is what that frame's work cost.
 */
export const MOVE_FRAMES_IN_PAGE = `(target) => new Promise((done) => {
  ${SETTLED}
  ${PLACED}
  const stamps = [performance.now()];
  let moving = true;
  const tick = (now) => {
    stamps.push(now);
    if (moving) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  location.hash = '#/' + target;
  settled(placedAt(target), 0, () => {
    moving = false;
    done(stamps.slice(1).map((at, i) => at - stamps[i]));
  });
})`;

/**
 * `() => Promise<ms>`: from pressing the filled gate's submit button to the first frame painted with
 * the Núcleo settled and the gate gone.
 */
export const SIGN_IN_IN_PAGE = `() => new Promise((done) => {
  ${SETTLED}
  const start = performance.now();
  const placed = () => document.querySelector('.ov-gate') === null && document.title === 'Núcleo: orvel';
  document.querySelector('.ov-gate button[type="submit"]').click();
  settled(placed, start, done);
})`;
