import { resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import type { Page } from 'playwright-core';
import { emitHostEvent, startHarness, type Harness } from './harness';

const FIXTURE = resolve(fileURLToPath(new URL('.', import.meta.url)), 'fixtures/bridge-page');

let harness: Harness;
beforeAll(async () => {
  harness = await startHarness({ dist: FIXTURE });
});
afterAll(() => harness?.stop());

type Outcome = { ok: true; value: unknown } | { ok: false; error: unknown };
const invoke = (page: Page, command: string, args?: unknown): Promise<Outcome> =>
  page.evaluate(
    ([command, args]) =>
      (window as any).__ORVEL_HOST__.invoke(command, args).then(
        (value: unknown) => ({ ok: true, value }),
        (error: unknown) => ({ ok: false, error }),
      ),
    [command, args] as const,
  );

describe('harness', () => {
  it('serves the interface on its own origin with the test service address, which it may call across origins', async () => {
    const page = await harness.newPage();
    expect(new URL(page.url()).origin).not.toBe(new URL(harness.serviceUrl).origin);
    const base = await page.evaluate(() => (window as any).serviceBase);
    expect(base).toBe(harness.apiBase);
    const config = await page.evaluate((url) => fetch(`${url}/auth/config`).then((r) => r.json()), base);
    expect(config).toEqual({ signup_enabled: true });
    await page.context().close();
  });
});

describe('session vault', () => {
  it('keeps the session across reloads of the same context, and only there', async () => {
    const page = await harness.newPage();
    expect(await invoke(page, 'read_session')).toEqual({ ok: true, value: null });
    expect(await invoke(page, 'write_session', { value: '{"token":"t"}' })).toEqual({ ok: true, value: null });
    await page.reload();
    expect(await invoke(page, 'read_session')).toEqual({ ok: true, value: '{"token":"t"}' });

    const stranger = await harness.newPage();
    expect(await invoke(stranger, 'read_session')).toEqual({ ok: true, value: null });

    expect(await invoke(page, 'delete_session')).toEqual({ ok: true, value: null });
    expect(await invoke(page, 'delete_session')).toEqual({ ok: true, value: null });
    expect(await invoke(page, 'read_session')).toEqual({ ok: true, value: null });
    await Promise.all([page.context().close(), stranger.context().close()]);
  });

  it.each([
    ['16385 ASCII bytes', 'a'.repeat(16385), 'Session too large'],
    ['16384 ASCII bytes', 'a'.repeat(16384), 'Could not save session'],
    ['1281 ASCII characters', 'a'.repeat(1281), 'Could not save session'],
    ['1280 ASCII characters', 'a'.repeat(1280), null],
    ['1280 "ã" (2560 UTF-8 bytes)', 'ã'.repeat(1280), null],
    ['characters outside the basic plane', '{"name":"😀𝄞"}', null],
  ])('writing %s', async (_case, value, failure) => {
    const page = await harness.newPage();
    await invoke(page, 'write_session', { value: 'antes' });
    const outcome = await invoke(page, 'write_session', { value });
    expect(outcome).toEqual(failure ? { ok: false, error: failure } : { ok: true, value: null });
    expect(await invoke(page, 'read_session')).toEqual({ ok: true, value: failure ? 'antes' : value });
    await page.context().close();
  });
});

describe('windows and the bridge refusals', () => {
  it('refuses commands the window may not call, unknown commands and malformed arguments before they run', async () => {
    const context = await harness.newContext();
    const main = await harness.newPage({ context });
    const focus = await harness.newPage({ context, window: 'focus' });
    const refusals = [
      await invoke(focus, 'read_session'),
      await invoke(main, 'focus_widget_action', { action: 'seal' }),
      await invoke(main, 'no_such_command'),
      await invoke(main, 'write_session', { value: 7 }),
      await invoke(main, 'set_focus_widget', { active: 'yes' }),
      await invoke(main, 'schedule_focus', { deadline: 1.5 }),
      await invoke(main, 'schedule_focus', { deadline: -1 }),
    ];
    expect(refusals).toEqual(
      [
        'Command read_session is not allowed in this window',
        'Command focus_widget_action is not allowed in this window',
        'Unknown command: no_such_command',
        'Invalid argument value: expected text',
        'Invalid argument active: expected a boolean',
        'Invalid argument deadline: expected an unsigned integer or null',
        'Invalid argument deadline: expected an unsigned integer or null',
      ].map((error) => ({ ok: false, error })),
    );
    expect(await invoke(focus, 'focus_widget_action', { action: 'OPEN' })).toEqual({ ok: false, error: 'Unknown action' });
    await context.close();
  });

  it('carries a focus-window action to the main window of the same context, and hide only closes the strip', async () => {
    const context = await harness.newContext();
    const main = await harness.newPage({ context });
    const focus = await harness.newPage({ context, window: 'focus' });
    await main.evaluate(() => {
      (window as any).received = [];
      (window as any).__ORVEL_HOST__.listen('focus-widget:action', (payload: string) => (window as any).received.push(payload));
    });
    await invoke(main, 'set_focus_widget', { active: true });
    for (const action of ['open', 'hide', 'seal']) await invoke(focus, 'focus_widget_action', { action });
    await expect.poll(() => main.evaluate(() => (window as any).received)).toEqual(['open', 'seal']);
    expect(harness.hostRecords(context).filter((r) => r.kind === 'focus-widget')).toEqual([
      { kind: 'focus-widget', open: true },
      { kind: 'focus-widget', open: false },
    ]);
    await context.close();
  });

  it('records every call, and delivers emitted events until unlistened', async () => {
    const page = await harness.newPage();
    await invoke(page, 'notification_permission');
    await invoke(page, 'open_url', { url: 'ftp://example.org' });
    const calls = await page.evaluate(() => {
      const got: unknown[] = [];
      const unlisten = (window as any).__ORVEL_HOST__.listen('window:focus-changed', (payload: unknown) => got.push(payload));
      (window as any).got = got;
      (window as any).unlisten = unlisten;
      return (window as any).__ORVEL_TEST__.calls.map((c: any) => [c.command, c.ok]);
    });
    await emitHostEvent(page, 'window:focus-changed', { focused: false });
    await page.evaluate(() => (window as any).unlisten());
    await emitHostEvent(page, 'window:focus-changed', { focused: true });
    expect(await page.evaluate(() => (window as any).got)).toEqual([{ focused: false }]);
    expect(calls).toEqual([['notification_permission', true], ['open_url', false]]);
    expect(harness.hostRecords(page.context()).filter((r) => r.kind === 'call').map((r) => r.command)).toEqual([
      'notification_permission',
      'open_url',
    ]);
    await page.context().close();
  });
});

describe('focus alert', () => {
  const schedule = (page: Page, aheadMs: number | null) =>
    page.evaluate(
      (ahead) =>
        (window as any).__ORVEL_HOST__.invoke('schedule_focus', { deadline: ahead === null ? null : Date.now() + ahead }).then(
          () => 'ok',
          (error: string) => error,
        ),
      aheadMs,
    );
  const alerts = (page: Page) => page.evaluate(() => (window as any).__ORVEL_TEST__.notifications.length);

  it.each([
    ['now', 0, 'Invalid deadline'],
    ['in the past', -5000, 'Invalid deadline'],
    ['24 h and 1 ms ahead', 86_400_001 + 50, 'Invalid deadline'],
    ['24 h ahead', 86_400_000 - 1000, 'ok'],
  ])('a deadline %s', async (_case, ahead, expected) => {
    const page = await harness.newPage();
    expect(await schedule(page, ahead)).toBe(expected);
    await page.context().close();
  });

  it('fires only the latest alert, and none after a cancelling call', async () => {
    const page = await harness.newPage();
    await schedule(page, 200);
    await schedule(page, 300);
    await expect.poll(() => alerts(page)).toBe(1);
    expect(await page.evaluate(() => (window as any).__ORVEL_TEST__.notifications[0])).toMatchObject({
      title: 'Sessão de foco',
      body: 'Seu tempo de foco terminou.',
    });
    await schedule(page, 200);
    await schedule(page, null);
    await page.waitForTimeout(400);
    expect(await alerts(page)).toBe(1);
    await page.context().close();
  });
});
