import { render, screen } from '@testing-library/react';
import { StudyFigure } from './study-figure';
import { buildWidgetDocument, pageScriptNonce, WIDGET_DOCUMENT_POLICY, WIDGET_FRAME_POLICY, widgetSource } from './widget-document';

const frameDocument = (frame: HTMLElement) => new DOMParser().parseFromString(frame.getAttribute('srcdoc') ?? '', 'text/html');

describe('widget figures', () => {
  it.each<[string, unknown, number]>([
    ['too short', 50, 200],
    ['too tall', 9000, 640],
    ['missing', undefined, 380],
    ['not a number', 'alto', 380],
    ['within bounds, as text', '450', 450],
  ])('frame height when altura is %s', (_case, altura, height) => {
    render(<StudyFigure figure={{ kind: 'widget', html: '<p>oi</p>', altura }} />);
    expect(screen.getByTitle('exploração interativa').style.height).toBe(`${height}px`);
  });

  it('runs in a frame that may only run scripts, under its own policy', () => {
    document.head.insertAdjacentHTML('beforeend', '<script type="text/plain"></script><script type="text/plain" nonce="n0nce"></script>');
    try {
      render(<StudyFigure figure={{ kind: 'widget', caption: 'Pêndulo', html: '<html><head><title>w</title></head><body><script>go()</script><script nonce="forged">x()</script></body></html>' }} />);
      const frame = screen.getByTitle('Pêndulo');
      expect(frame.getAttribute('sandbox')).toBe('allow-scripts');
      expect(frame.getAttribute('csp')).toBe(WIDGET_FRAME_POLICY);
      expect(frame.getAttribute('srcdoc')).toMatch(/^<!doctype html><html>/);
      const doc = frameDocument(frame);
      const meta = doc.head.firstElementChild;
      expect(meta?.getAttribute('http-equiv')).toBe('Content-Security-Policy');
      expect(meta?.getAttribute('content')).toBe(WIDGET_DOCUMENT_POLICY);
      expect(Array.from(doc.scripts, (s) => s.getAttribute('nonce'))).toEqual(['n0nce', 'n0nce']);
      expect(screen.getByText('Exploração interativa')).toBeTruthy();
      expect(screen.getByText('Pêndulo').tagName).toBe('FIGCAPTION');
    } finally {
      document.head.querySelectorAll('script').forEach((s) => s.remove());
    }
  });

  it('draws nothing when the first 30000 characters hold no markup', () => {
    expect(widgetSource('só texto, sem marcação')).toBeNull();
    expect(widgetSource(`${'x'.repeat(30_000)}<p>tarde</p>`)).toBeNull();
    const { container } = render(<StudyFigure figure={{ kind: 'widget', html: 'apenas texto' }} />);
    expect(container.innerHTML).toBe('');
  });

  it('leaves scripts without a nonce when the page has none', () => {
    expect(pageScriptNonce()).toBe('');
    const doc = new DOMParser().parseFromString(buildWidgetDocument('<script>1</script>', ''), 'text/html');
    expect(doc.scripts[0].hasAttribute('nonce')).toBe(false);
  });
});
