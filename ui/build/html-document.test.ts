import { createHash } from 'node:crypto';
import { renderDocument, scriptHashSource } from './html-document';

describe('the built document', () => {
  const html = renderDocument({
    themeScript: 'document.documentElement.dataset.theme="noturno"',
    coreScript: '/assets/index-abc.js',
    vendorPreloads: ['/assets/vendor-react-1.js', '/assets/vendor-chart-2.js', '/assets/vendor-three-3.js'],
    otherPreloads: [],
    stylesheets: ['/assets/index-abc.css'],
  });

  it('orders the head as the host expects: theme script, core script with the nonce placeholder, preloads, stylesheet', () => {
    const doc = new DOMParser().parseFromString(html, 'text/html');
    const head = [...doc.head.querySelectorAll('script, link[rel="modulepreload"], link[rel="stylesheet"]')].map((element) =>
      element.tagName === 'SCRIPT'
        ? `script ${element.getAttribute('src') ?? 'inline'} ${element.getAttribute('nonce') ?? ''}`.trim()
        : `${element.getAttribute('rel')} ${element.getAttribute('href')}`,
    );
    expect(head).toEqual([
      'script inline',
      'script /assets/index-abc.js __ORVEL_SCRIPT_NONCE__',
      'modulepreload /assets/vendor-react-1.js',
      'modulepreload /assets/vendor-chart-2.js',
      'modulepreload /assets/vendor-three-3.js',
      'stylesheet /assets/index-abc.css',
    ]);
    expect(doc.documentElement.lang).toBe('pt-BR');
    expect(doc.querySelector('meta[name="theme-color"]')?.getAttribute('content')).toBe('#161826');
    expect(doc.body.innerHTML.trim()).toBe('<div id="root"></div>');
  });

  it('hashes exactly the inline text that ends up in the document', () => {
    const inline = /<script>(.*?)<\/script>/.exec(html)![1];
    const expected = createHash('sha256').update(inline).digest('base64');
    expect(scriptHashSource(inline)).toBe(`sha256-${expected}`);
  });
});
