import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import {
  buttonStarting,
  clickWhenReady,
  focusWindowHandle,
  HOME_HEADING,
  signIn,
  waitForElement,
  waitForGone,
  withText,
  xFocusedWindow,
  xFocusWindow,
  xWindowFacts,
  xWindowsTitled,
} from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { waitFor } from './support/x-session';

// The road of one hunt in the real program under Xvfb: sign in, start a hunt, the always-on-top
// strip, the alert on the notification daemon at the planned end, the seal from the strip, the main
// window forward and the record gone, the strip closed.

const RECORD_KEY = 'cacada_ativa_v1';
const FOCUS_TITLE = 'Sessão de foco';
/** How far ahead the planned end is moved, so the alert comes within the test. */
const END_AHEAD_MS = 8000;

let host: RealHost;
beforeAll(async () => {
  host = await startRealHost();
});
afterAll(() => host?.stop());

const readRecord = () => host.driver.execute<any>(`return JSON.parse(localStorage.getItem('${RECORD_KEY}') ?? 'null');`);

describe('the road of one hunt', () => {
  it('runs a hunt from the picker to the seal in the always-on-top strip, with the alert at the planned end', async () => {
    const { driver, x } = host;
    const signup = await host.api('POST', '/auth/signup', {
      body: { email: `caca.${Date.now()}@example.org`, name: 'Caça Real', password: 'senha-de-teste' },
    });
    expect(signup.status).toBe(201);
    const account = signup.body;
    const card = await host.api('POST', '/board/cards', { token: account.token, body: { title: 'Relatório real', difficulty: 3, list: 'To Do' } });
    expect(card.status).toBe(201);

    // 1. Sign in and reach the Núcleo.
    await signIn(driver, account.email, 'senha-de-teste');
    await waitForElement(driver, HOME_HEADING);
    // The greeting shows before the day is read; the cards that arrive with it push the links down,
    // so a click sent meanwhile can land beside the button on a busy machine.
    await waitForGone(driver, withText('Lendo o seu dia…', 'p'));
    const mainWindow = await driver.currentWindow();
    const [mainX] = await xWindowsTitled(x.env, 'orvel');
    expect(mainX).toBeDefined();

    // 2. Start a hunt from the picker.
    await clickWhenReady(driver, withText('Sessão de foco', 'button'));
    await clickWhenReady(driver, `//button[.//span[normalize-space()='Relatório real']]`);
    await clickWhenReady(driver, buttonStarting('5′'));
    await clickWhenReady(driver, buttonStarting('Só o cronômetro'));
    await waitForElement(driver, withText('Sessão de foco de 5min iniciada: o cronômetro corre no topo.'));
    const started = await readRecord();
    expect(started).toMatchObject({ cardId: card.body.card.id, plannedMinutes: 5 });

    // A short hunt: the record's start moves back so the planned end is seconds away, as another
    // window's change would; the main window re-reads it and schedules the alert anew.
    const plannedEnd = Date.now() + END_AHEAD_MS;
    await driver.execute(
      `const record = JSON.parse(localStorage.getItem('${RECORD_KEY}'));
       record.startedAt = arguments[0] - record.plannedMinutes * 60000;
       localStorage.setItem('${RECORD_KEY}', JSON.stringify(record));
       window.dispatchEvent(new StorageEvent('storage', { key: '${RECORD_KEY}' }));`,
      plannedEnd,
    );

    // 3. The focus window: always on top, in the top-right corner of the work area.
    const [stripX] = await waitFor(async () => {
      const found = await xWindowsTitled(x.env, FOCUS_TITLE);
      return found.length ? found : undefined;
    }, 'the focus window');
    const facts = await xWindowFacts(x.env, stripX);
    expect(facts.states).toContain('_NET_WM_STATE_ABOVE');
    expect(facts).toMatchObject({ x: 1920 - 460 - 16, y: 12, width: 460, height: 64 });
    const strip = await waitFor(() => focusWindowHandle(driver), 'the strip in the driver');
    await driver.switchTo(strip);
    await waitForElement(driver, "//*[@role='group' and starts-with(@aria-label, 'Sessão de foco: Relatório real')]");
    await waitForElement(driver, withText('FOCO'));

    // 4. The alert reaches the notification daemon at the planned end, and the strip turns to EXPIROU.
    const alert = await waitFor(async () => (await x.notifications()).find((line) => line.includes('Seu tempo de foco terminou.')), 'the alert', 30_000);
    expect(alert).toContain('"Sessão de foco"');
    expect(Number(alert.split(' ')[0]) * 1000).toBeGreaterThanOrEqual(plannedEnd - 1000);
    await waitForElement(driver, withText('EXPIROU'));

    // 5. The strip's seal button hands the action to the main window, which comes forward: the
    // keyboard focus, moved away from it first, is back on it before the driver looks at it again.
    await xFocusWindow(x.env, stripX);
    expect(await xFocusedWindow(x.env)).not.toBe(mainX);
    await clickWhenReady(driver, "//button[normalize-space()='Registrar']");
    await waitFor(async () => ((await xFocusedWindow(x.env)) === mainX ? true : undefined), 'the main window to take the focus');
    await driver.switchTo(mainWindow);
    await waitForElement(driver, withText('Selado: +5min registrados na tarefa. Concluir a tarefa também (mover para Done)?'));
    await clickWhenReady(driver, withText('Cancelar', 'button'));
    await waitForElement(driver, withText('Sessão de foco encerrada. +5min registrados na tarefa.'));
    expect(await readRecord()).toBeNull();
    const board = await host.api('GET', '/board', { token: account.token });
    const sealed = board.body.columns.flatMap((column: any) => column.cards).find((c: any) => c.id === card.body.card.id);
    expect(sealed).toMatchObject({ minutes: 5, list: 'To Do' });

    // 6. The strip closes.
    await waitFor(async () => ((await xWindowsTitled(x.env, FOCUS_TITLE)).length === 0 ? true : undefined), 'the strip to close');
    expect(await driver.windowHandles()).toEqual([mainWindow]);
    await waitForGone(driver, "//button[@title='Sessão de foco em curso: abrir o painel']");
  });
});
