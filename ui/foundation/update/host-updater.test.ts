import { installFakeHost } from '../host/testing/fake-host';
import { CHECK_TIMEOUT_MS, checkTimeoutMs, hostUpdater } from './host-updater';

afterEach(() => {
  vi.useRealTimers();
  delete window.__ORVEL_HOST__;
});

describe('host updater', () => {
  it('maps the control to the host commands without reporting to the banner', async () => {
    const host = installFakeHost({ update_check: () => ({ rid: 4, version: '1.0.15' }) });
    const banner = vi.fn();
    window.addEventListener('native:error', banner);
    const found = await hostUpdater.check();
    await hostUpdater.install(found!);
    hostUpdater.release(found!);
    host.invoke.mockRejectedValueOnce('Denied');
    await expect(hostUpdater.check()).rejects.toThrow('Denied');
    window.removeEventListener('native:error', banner);
    expect(host.commands()).toEqual([
      ['update_check', {}],
      ['update_download_and_install', { rid: 4 }],
      ['resource_close', { rid: 4 }],
      ['update_check', {}],
    ]);
    expect(banner).not.toHaveBeenCalled();
  });

  it('gives up once every endpoint had its time, and releases the answer that comes too late', async () => {
    vi.useFakeTimers();
    let answer!: (value: unknown) => void;
    const host = installFakeHost({ update_check: () => new Promise((resolve) => (answer = resolve)) });
    const checking = hostUpdater.check();
    const outcome = checking.catch((error: Error) => error.message);
    await vi.advanceTimersByTimeAsync(CHECK_TIMEOUT_MS);
    expect(await outcome).toBe('Update check timed out');
    answer({ rid: 9, version: '1.0.15' });
    await vi.waitFor(() => expect(host.commands()).toContainEqual(['resource_close', { rid: 9 }]));
  });

  it('waits for the second endpoint when the first one hung for all its 15 seconds', async () => {
    vi.useFakeTimers();
    const host = installFakeHost({ update_check: () => new Promise((resolve) => setTimeout(() => resolve({ rid: 5, version: '1.0.15' }), 15_080)) });
    const checking = hostUpdater.check();
    await vi.advanceTimersByTimeAsync(15_100);
    expect(await checking).toMatchObject({ rid: 5, version: '1.0.15' });
    expect(host.commands()).toEqual([['update_check', {}]]);
  });

  it.each([
    [1, 20_000],
    [2, 35_000],
    [3, 50_000],
  ])('with %i endpoints waits %i ms', (endpoints, waited) => {
    expect(checkTimeoutMs(endpoints)).toBe(waited);
  });
});
