import {
  GATE_CONNECTION_CHECK, GATE_EMAIL_HINT, GATE_EMAIL_LABEL, GATE_FOOTER, GATE_LEDE, GATE_PASSWORD_LABEL, GATE_SHOW_PASSWORD, GATE_TEXTS,
} from './gate-texts';
import { LOCAL_USER_KEY } from './local-user';

const FIRST_GATE_ID = 'ov-first-gate';

const escapeHtml = (text: string) =>
  text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

/**
 * The document's first screen: the sign-in gate as the shell first shows it, written into the
 * document so it is drawn before any script has loaded. It is only a picture (hidden from
 * assistive technology, inert, its fields read-only), kept over whatever the application shows
 * while it starts, and taken away (`removeFirstScreen`) in the same frame as the application's
 * first real screen appears.
 */
export function gateFirstScreenHtml(): string {
  const texts = GATE_TEXTS.login;
  return [
    `<div class="ov-stage" id="${FIRST_GATE_ID}" aria-hidden="true" inert>`,
    '<div class="ov-scene"></div>',
    '<div class="ov-gate"><section class="sign-in-gate card">',
    '<p class="sign-in-gate__brand">orvel</p>',
    `<p class="kicker">${escapeHtml(texts.eyebrow)}</p>`,
    `<h1>${escapeHtml(texts.heading)}</h1>`,
    `<p class="sign-in-gate__lede">${escapeHtml(GATE_LEDE)}</p>`,
    '<form>',
    `<div class="field"><label>${escapeHtml(GATE_EMAIL_LABEL)}</label>`,
    `<input type="email" placeholder="${escapeHtml(GATE_EMAIL_HINT)}" readonly tabindex="-1" /></div>`,
    `<div class="field"><label>${escapeHtml(GATE_PASSWORD_LABEL)}</label><div class="field__with-action">`,
    '<input type="password" readonly tabindex="-1" />',
    `<button type="button" class="button-text" tabindex="-1">${escapeHtml(GATE_SHOW_PASSWORD)}</button></div></div>`,
    `<button type="button" class="button-primary" tabindex="-1">${escapeHtml(texts.submit)}</button>`,
    '</form>',
    `<p class="sign-in-gate__footer">${escapeHtml(GATE_FOOTER)}<a tabindex="-1">${escapeHtml(GATE_CONNECTION_CHECK)}</a></p>`,
    '</section></div>',
    '</div>',
  ].join('');
}

/**
 * Runs right after the first screen is parsed, before it is drawn: someone who was signed in
 * (their account is remembered on this device) and the focus window are not shown the gate.
 */
export function gateFirstScreenScript(): string {
  return (
    `(function(){try{if(window.__ORVEL_WINDOW__==="focus"||localStorage.getItem(${JSON.stringify(LOCAL_USER_KEY)})!==null)` +
    `document.getElementById(${JSON.stringify(FIRST_GATE_ID)}).remove()}catch(e){}})();`
  );
}

/** Takes the first screen away; the application's own screen is in place. */
export function removeFirstScreen(): void {
  document.getElementById(FIRST_GATE_ID)?.remove();
}
