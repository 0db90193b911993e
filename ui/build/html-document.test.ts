import { createHash } from 'node:crypto';
import { renderDocument, scriptHashSource } from './html-document';

describe('the built document', () => {
  const html = renderDocument({
    themeScript: 'document.documentElement.dataset.theme="noturno"',
    coreScript: '/assets/index-abc.js',
    stylesheets: ['/assets/index-abc.css'],
    fonts: ['/assets/sora-1.woff2'],
    firstScreen: { html: '<div id="first"><h1>Entre</h1></div>', script: 'window.firstScreenSeen=true' },
  });

  const parse = () => new DOMParser().parseFromString(html, 'text/html');

  it("keeps in the head only the theme script, the first screen's fonts and the stylesheets: no script is preloaded", () => {
    const doc = parse();
    const head = [...doc.head.querySelectorAll('script, link[rel="modulepreload"], link[rel="preload"], link[rel="stylesheet"]')].map(
      (element) => (element.tagName === 'SCRIPT' ? `SCRIPT ${element.textContent}` : `LINK ${element.getAttribute('rel')} ${element.getAttribute('href')}`),
    );
    expect(head).toEqual([
      'SCRIPT document.documentElement.dataset.theme="noturno"',
      'LINK preload /assets/sora-1.woff2',
      'LINK stylesheet /assets/index-abc.css',
    ]);
    expect(doc.querySelector('link[rel="preload"]')!.getAttribute('crossorigin')).toBe('');
    expect(doc.documentElement.lang).toBe('pt-BR');
    expect(doc.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#161826');
  });

  it('draws the first screen from the document itself, then the empty root, then loads the core script', () => {
    const doc = parse();
    expect([...doc.body.children].map((element) => element.id || element.tagName)).toEqual(['first', 'SCRIPT', 'root', 'SCRIPT']);
    expect(doc.getElementById('root')!.innerHTML).toBe('');
    expect(doc.body.lastElementChild!.getAttribute('nonce')).toBe('__ORVEL_SCRIPT_NONCE__');
  });

  it('adds the core script after the first frame, or after a while when no frame comes', () => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'setTimeout'] });
    try {
      new Function(parse().body.lastElementChild!.textContent!)();
      const added = () => [...document.head.querySelectorAll('script[type="module"]')].map((script) => script.getAttribute('src'));
      expect(added()).toEqual([]);
      vi.advanceTimersToNextFrame();
      vi.advanceTimersByTime(1);
      expect(added()).toEqual(['/assets/index-abc.js']);
      vi.advanceTimersByTime(1000);
      expect(added()).toEqual(['/assets/index-abc.js']);
      // A window that draws no frame starts on the timer alone.
      document.head.replaceChildren();
      vi.stubGlobal('requestAnimationFrame', () => 0);
      new Function(parse().body.lastElementChild!.textContent!)();
      vi.advanceTimersByTime(299);
      expect(added()).toEqual([]);
      vi.advanceTimersByTime(1);
      expect(added()).toEqual(['/assets/index-abc.js']);
    } finally {
      document.head.replaceChildren();
      vi.unstubAllGlobals();
      vi.useRealTimers();
    }
  });

  it('hashes exactly the inline texts that end up in the document', () => {
    const inline = [...html.matchAll(/<script>(.*?)<\/script>/g)].map((match) => match[1]);
    expect(inline).toEqual(['document.documentElement.dataset.theme="noturno"', 'window.firstScreenSeen=true']);
    for (const text of inline) {
      expect(scriptHashSource(text)).toBe(`sha256-${createHash('sha256').update(text).digest('base64')}`);
    }
  });
});
