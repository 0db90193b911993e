import { installHostHooks } from './host-hooks';
import { installFakeHost } from './testing/fake-host';

let removeHooks: () => void;
afterEach(() => {
  removeHooks?.();
  document.body.innerHTML = '';
  delete window.__ORVEL_HOST__;
});

function clickLink(attributes: Record<string, string>): boolean {
  const anchor = document.createElement('a');
  for (const [name, value] of Object.entries(attributes)) anchor.setAttribute(name, value);
  const inner = document.createElement('span');
  anchor.append(inner);
  document.body.append(anchor);
  let cancelledByHook = false;
  anchor.addEventListener('click', (event) => {
    cancelledByHook = event.defaultPrevented;
    event.preventDefault(); // jsdom cannot navigate; the hook ran earlier, in the capture phase
  });
  inner.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true }));
  return cancelledByHook;
}

describe('host hooks', () => {
  it('wakes the page when the main window regains focus: native:resume, then focus', () => {
    const host = installFakeHost();
    removeHooks = installHostHooks();
    const order: string[] = [];
    const record = (event: Event) => order.push(event.type);
    window.addEventListener('native:resume', record);
    window.addEventListener('focus', record);
    host.emit('window:focus-changed', { focused: false });
    host.emit('window:focus-changed', { focused: true });
    window.removeEventListener('native:resume', record);
    window.removeEventListener('focus', record);
    expect(order).toEqual(['native:resume', 'focus']);
  });

  it.each([
    ['another https origin', { href: 'https://docs.example.org/a?b=1' }, true, 'https://docs.example.org/a?b=1'],
    ['plain http elsewhere', { href: 'http://docs.example.org/' }, false, null],
    ['a download link', { href: 'https://docs.example.org/f.pdf', download: '' }, false, null],
    ['a route of the app', { href: '#/board' }, false, null],
    ['an anchor without address', {}, false, null],
  ])('a click on %s', async (_case, attributes, cancelled, opened) => {
    const host = installFakeHost();
    removeHooks = installHostHooks();
    expect(clickLink(attributes)).toBe(cancelled);
    await Promise.resolve();
    const opens = host.commands().filter(([command]) => command === 'open_url');
    expect(opens).toEqual(opened ? [['open_url', { url: opened }]] : []);
  });

  it('refuses an https address carrying credentials with "Link externo inválido."', async () => {
    const host = installFakeHost();
    removeHooks = installHostHooks();
    const banner: string[] = [];
    const listener = (event: Event) => banner.push((event as CustomEvent<string>).detail);
    window.addEventListener('native:error', listener);
    expect(clickLink({ href: 'https://user:secret@evil.example/' })).toBe(true);
    window.removeEventListener('native:error', listener);
    expect(banner).toEqual(['Link externo inválido.']);
    expect(host.commands()).toEqual([]);
  });
});
