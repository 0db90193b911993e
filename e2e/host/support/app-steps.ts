import type { RealHost } from './real-host';
import type { WebDriverSession, Element } from './webdriver';
import { xpathText } from './webdriver';
import { run, waitFor } from './x-session';

// Steps through the real app as a person would, by visible texts, plus the X-side checks.

const STEP_TIMEOUT_MS = 20_000;

/** The first element matching `xpath`, waiting until it exists. */
export function waitForElement(driver: WebDriverSession, xpath: string, timeoutMs = STEP_TIMEOUT_MS): Promise<Element> {
  return waitFor(async () => (await driver.findAll(xpath))[0], xpath, timeoutMs);
}

export async function waitForGone(driver: WebDriverSession, xpath: string, timeoutMs = STEP_TIMEOUT_MS): Promise<void> {
  await waitFor(async () => ((await driver.findAll(xpath)).length === 0 ? true : undefined), `${xpath} to go`, timeoutMs);
}

/** The gate drawn by the document before the application starts. */
export const FIRST_SCREEN = "//*[@id='ov-first-gate']";
/** Elements whose whole text (spaces trimmed) is `text`. */
export const withText = (text: string, tag = '*') => `//${tag}[normalize-space()=${xpathText(text)}]`;
/** The home page's greeting, shown once the signed-in app has rendered. */
export const HOME_HEADING = "//h1[starts-with(normalize-space(), 'Bom dia') or starts-with(normalize-space(), 'Boa tarde') or starts-with(normalize-space(), 'Boa noite')]";
export const buttonStarting = (text: string) => `//button[starts-with(normalize-space(), ${xpathText(text)})]`;

export async function clickWhenReady(driver: WebDriverSession, xpath: string): Promise<void> {
  await driver.click(await waitForElement(driver, xpath));
}

export async function signIn(driver: WebDriverSession, email: string, password: string): Promise<void> {
  // The document's own picture of the gate comes first; the fields to type into are the application's.
  await waitForGone(driver, FIRST_SCREEN);
  await waitForElement(driver, withText('Entre no tesseract'));
  await driver.type(await driver.find("//input[@type='email']"), email);
  await driver.type(await driver.find("//input[@type='password']"), password);
  await driver.click(await driver.find("//button[@type='submit']"));
}

/** A new account made in the service, signed in through the app until its home page shows. */
export async function signUpAndSignIn(host: RealHost, name: string): Promise<{ token: string; user_id: string }> {
  const email = `${name.split(' ')[0].toLowerCase()}.${Date.now()}@example.org`;
  const password = 'senha-de-teste';
  const signup = await host.api('POST', '/auth/signup', { body: { email, name, password } });
  if (signup.status !== 201) throw new Error(`sign-up answered ${signup.status}`);
  await signIn(host.driver, email, password);
  // The first render after sign-in may be slow on a busy machine.
  await waitForElement(host.driver, HOME_HEADING, 45_000);
  return signup.body;
}

/** Switches to the window whose document runs with the focus-window marker; undefined when there is none. */
export async function focusWindowHandle(driver: WebDriverSession): Promise<string | undefined> {
  const main = await driver.currentWindow();
  for (const handle of await driver.windowHandles()) {
    if (handle === main) continue;
    await driver.switchTo(handle);
    const marker = await driver.execute<string | null>('return window.__ORVEL_WINDOW__ ?? null;');
    await driver.switchTo(main);
    if (marker === 'focus') return handle;
  }
  return undefined;
}

const output = async (command: string, args: string[], env: NodeJS.ProcessEnv) => (await run(command, args, env)).stdout;

/** Top-level X windows titled exactly `title`. */
export async function xWindowsTitled(env: NodeJS.ProcessEnv, title: string): Promise<string[]> {
  const ids = (await output('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], env)).split('\n').filter(Boolean);
  return ids;
}

export interface XWindowFacts {
  x: number;
  y: number;
  width: number;
  height: number;
  /** The EWMH states the program asked for, such as _NET_WM_STATE_ABOVE. */
  states: string[];
}

export async function xWindowFacts(env: NodeJS.ProcessEnv, id: string): Promise<XWindowFacts> {
  const info = await output('xwininfo', ['-id', id], env);
  const number = (label: string) => Number(new RegExp(`${label}:\\s+(-?\\d+)`).exec(info)?.[1]);
  const state = await output('xprop', ['-id', id, '_NET_WM_STATE'], env);
  return {
    x: number('Absolute upper-left X'),
    y: number('Absolute upper-left Y'),
    width: number('Width'),
    height: number('Height'),
    states: state.split('=')[1]?.split(',').map((name) => name.trim()) ?? [],
  };
}

/** The top-level X window holding the keyboard focus. */
export async function xFocusedWindow(env: NodeJS.ProcessEnv): Promise<string> {
  return (await output('xdotool', ['getwindowfocus'], env)).trim();
}

export async function xFocusWindow(env: NodeJS.ProcessEnv, id: string): Promise<void> {
  await run('xdotool', ['windowfocus', '--sync', id], env);
}
