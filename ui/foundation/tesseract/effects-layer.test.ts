import { EffectsLayer } from './effects-layer';

/** A canvas whose 2D context records nothing: what matters here is whether the canvas is on the page. */
function layerOnCanvas() {
  const canvas = document.createElement('canvas');
  const ctx = { setTransform() {}, clearRect() {}, drawImage() {}, save() {}, restore() {}, translate() {}, rotate() {}, globalAlpha: 1 };
  Object.defineProperty(canvas, 'getContext', { value: () => ctx });
  const layer = new EffectsLayer(canvas);
  layer.resize(800, 600, 1);
  return { canvas, layer };
}

describe('the effects layer', () => {
  it('leaves the page while it holds nothing and comes back for tiles or ambient motes', () => {
    const { canvas, layer } = layerOnCanvas();
    layer.draw(0, [], null);
    expect(canvas.style.display).toBe('none');

    layer.form([{ x: 10, y: 10, text: false }], () => null, 100, () => 0.5);
    layer.draw(100, [], null);
    expect(canvas.style.display).toBe('');
    layer.draw(100_000, [], null); // the tiles have long landed and faded
    expect(canvas.style.display).toBe('none');

    layer.draw(100_100, [{ x: 5, y: 5, depth: 1, inFront: true, size: 2, alpha: 0.5 }], null);
    expect(canvas.style.display).toBe('');
  });
});
