import { act, render, screen } from '@testing-library/react';
import { MathNode } from './math-node';

// A stand-in for the browser's observer: the test decides when an element comes near.
class FakeIntersectionObserver {
  static instances: FakeIntersectionObserver[] = [];
  readonly targets = new Set<Element>();
  constructor(private readonly callback: IntersectionObserverCallback) {
    FakeIntersectionObserver.instances.push(this);
  }
  observe(target: Element) {
    this.targets.add(target);
  }
  unobserve(target: Element) {
    this.targets.delete(target);
  }
  disconnect() {
    this.targets.clear();
  }
  reveal(target: Element) {
    this.callback([{ target, isIntersecting: true } as IntersectionObserverEntry], this as unknown as IntersectionObserver);
  }
}

describe('formulas far from the screen', () => {
  beforeEach(() => vi.stubGlobal('IntersectionObserver', FakeIntersectionObserver));
  afterEach(() => vi.unstubAllGlobals());

  it('show their source until they come near, then are typeset', () => {
    const { container } = render(<MathNode tex={'\\frac{7}{13}'} display={false} />);
    const pending = screen.getByText('\\frac{7}{13}');
    expect(pending.className).toContain('study-math--pending');
    act(() => FakeIntersectionObserver.instances[0].reveal(pending));
    expect(container.querySelector('.katex')).not.toBeNull();
    expect(FakeIntersectionObserver.instances[0].targets.size).toBe(0);
  });

  it('are drawn typeset at once when typeset before', () => {
    const { unmount } = render(<MathNode tex={'\\sqrt{13}'} display />);
    act(() => FakeIntersectionObserver.instances[0].reveal(screen.getByText('\\sqrt{13}')));
    unmount();
    render(<MathNode tex={'\\sqrt{13}'} display />);
    expect(document.querySelector('.katex-display')).not.toBeNull();
    expect(document.querySelector('.study-math--pending')).toBeNull();
  });

  it('stop being watched when they leave the page', () => {
    const { unmount } = render(<MathNode tex={'x_{99}'} display={false} />);
    const observer = FakeIntersectionObserver.instances.at(-1)!;
    expect(observer.targets.size).toBe(1);
    unmount();
    expect(observer.targets.size).toBe(0);
  });
});
