import { HOST_UNAVAILABLE, invokeHost, listenHost } from './host';
import { installFakeHost } from './testing/fake-host';
import { notificationPermission, notify } from './notifications';

function bannerMessages() {
  const messages: string[] = [];
  const listener = (event: Event) => messages.push((event as CustomEvent<string>).detail);
  window.addEventListener('native:error', listener);
  return { messages, stop: () => window.removeEventListener('native:error', listener) };
}

afterEach(() => {
  delete window.__ORVEL_HOST__;
});

describe('host bridge', () => {
  it('returns results and reports every refusal to the banner as its plain text', async () => {
    const host = installFakeHost({ read_session: () => 'stored' });
    const banner = bannerMessages();
    expect(await invokeHost('read_session')).toBe('stored');
    host.invoke.mockRejectedValueOnce('Session too large');
    await expect(invokeHost('write_session', { value: 'x' })).rejects.toThrow('Session too large');
    host.invoke.mockRejectedValueOnce(new Error('Denied'));
    await expect(invokeHost('restart_app', {}, { report: false })).rejects.toThrow('Denied');
    banner.stop();
    expect(banner.messages).toEqual(['Session too large']);
  });

  it('fails with a clear text outside the app', async () => {
    const banner = bannerMessages();
    await expect(invokeHost('read_session')).rejects.toThrow(HOST_UNAVAILABLE);
    banner.stop();
    expect(banner.messages).toEqual([HOST_UNAVAILABLE]);
    expect(listenHost('window:focus-changed', () => {})).toBeTypeOf('function');
  });

  it('subscribes and unsubscribes host events, also when the bridge answers with a promise', async () => {
    const host = installFakeHost();
    const seen: unknown[] = [];
    const stop = listenHost('focus-widget:action', (payload) => seen.push(payload));
    host.emit('focus-widget:action', 'seal');
    stop();
    host.emit('focus-widget:action', 'abort');
    expect(seen).toEqual(['seal']);

    const listen = window.__ORVEL_HOST__!.listen;
    window.__ORVEL_HOST__!.listen = (event, handler) => Promise.resolve(listen(event, handler) as () => void);
    const late = listenHost('focus-widget:action', (payload) => seen.push(payload));
    await Promise.resolve();
    host.emit('focus-widget:action', 'open');
    late();
    host.emit('focus-widget:action', 'abort');
    expect(seen).toEqual(['seal', 'open']);
  });
});

describe('notifications', () => {
  it.each([
    [true, undefined, false, 'granted'],
    [false, undefined, false, 'default'],
    [false, 'denied', true, 'denied'],
    [false, 'granted', true, 'granted'],
  ])('permission %s (asked: %s, request %s) is %s', async (allowed, answer, request, expected) => {
    installFakeHost({ notification_permission: () => allowed, notification_request: () => answer });
    expect(await notificationPermission(request)).toBe(expected);
  });

  it('shows a notification only with permission', async () => {
    let allowed = false;
    const host = installFakeHost({ notification_permission: () => allowed });
    await notify('Sessão de foco', 'Seu tempo de foco terminou.');
    allowed = true;
    await notify('Sessão de foco', 'Seu tempo de foco terminou.');
    expect(host.commands().filter(([command]) => command === 'notification_show')).toEqual([
      ['notification_show', { title: 'Sessão de foco', body: 'Seu tempo de foco terminou.' }],
    ]);
  });
});
