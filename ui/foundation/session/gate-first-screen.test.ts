import { gateFirstScreenHtml, gateFirstScreenScript, removeFirstScreen } from './gate-first-screen';
import { LOCAL_USER_KEY } from './local-user';

describe("the document's first screen", () => {
  afterEach(() => {
    document.body.replaceChildren();
    localStorage.clear();
    delete window.__ORVEL_WINDOW__;
  });

  /** Parses the first screen into the body and runs its script, as the document does. */
  function drawFirstScreen() {
    document.body.innerHTML = gateFirstScreenHtml();
    new Function(gateFirstScreenScript())();
    return document.querySelector('h1')?.textContent ?? null;
  }

  it('shows the gate as a picture: hidden from assistive technology, inert, nothing to type into or reach', () => {
    expect(drawFirstScreen()).toBe('Entre no tesseract');
    const screen = document.body.firstElementChild!;
    expect([screen.getAttribute('aria-hidden'), screen.hasAttribute('inert')]).toEqual(['true', true]);
    expect([...screen.querySelectorAll('input')].every((input) => input.readOnly)).toBe(true);
    expect([...screen.querySelectorAll('input, button, a')].every((element) => element.getAttribute('tabindex') === '-1')).toBe(true);
    removeFirstScreen();
    expect(document.body.children).toHaveLength(0);
  });

  it.each([
    ['someone signed out', () => undefined, 'Entre no tesseract'],
    ['someone whose account is remembered here', () => localStorage.setItem(LOCAL_USER_KEY, '{"user_id":"7"}'), null],
    ['the focus window', () => (window.__ORVEL_WINDOW__ = 'focus'), null],
  ])('for %s, shows the heading %s', (_who, arrange, heading) => {
    arrange();
    expect(drawFirstScreen()).toBe(heading);
  });
});
