// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { focusHeading } from './heading-focus';

afterEach(() => document.body.replaceChildren());

/** A HUD with a shelf button, a search field and the account menu, beside a page with its heading. */
function shell(menuOpen: boolean) {
  document.body.innerHTML = `
    <div class="ov-hud">
      <button id="shelf">Quadro</button>
      <input id="search" type="search">
      <div class="ov-account">
        <button id="account" aria-expanded="${menuOpen}">R</button>
        <div><button id="sign-out">Sair do tesseract</button></div>
      </div>
    </div>
    <main class="ov-focus"><article class="ov-cell"><h1 id="heading" tabindex="-1" data-focus-target>Quadro</h1>
      <div class="ov-cell__body"><button id="new-note">Nova nota</button></div></article></main>`;
}

describe('focusing the page heading after an arrival', () => {
  it.each([
    ['a shelf button of the HUD', false, 'shelf', 'heading'],
    ['nothing', false, null, 'heading'],
    ['a field of the HUD', false, 'search', 'search'],
    ['the account button with its menu open', true, 'account', 'account'],
    ['a control inside the open account menu', true, 'sign-out', 'sign-out'],
    ['the account button with its menu closed', false, 'account', 'heading'],
    ['a control of the page the person reached first', false, 'new-note', 'new-note'],
  ])('with the focus on %s', (_, menuOpen, focused, expected) => {
    shell(menuOpen);
    if (focused) document.getElementById(focused)!.focus();
    expect(focusHeading()).toBe(true);
    expect(document.activeElement?.id).toBe(expected);
  });
});
