import { corridorPose, HOME_POSE, shelfPoint } from './camera-poses';
import { createTesseractEngine } from './engine';
import type { TesseractPlace } from './camera-director';

const HOME: TesseractPlace = { slot: 'home', kind: 'home', arm: 6, index: 0, position: [0, 0, 0], pose: HOME_POSE };
const BOARD: TesseractPlace = {
  slot: 'shelf/board', kind: 'shelf', arm: 2, index: 0, position: shelfPoint(2, 0), pose: corridorPose(2, shelfPoint(2, 0)),
};

describe('engine without 3D rendering', () => {
  beforeEach(() => {
    // jsdom has no WebGL nor 2D canvas, like a machine where 3D cannot start.
    vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockReturnValue(null);
  });
  afterEach(() => vi.restoreAllMocks());

  function mount() {
    const container = document.createElement('div');
    document.body.appendChild(container);
    const arrived: string[] = [];
    const engine = createTesseractEngine(container, {
      arrived: (place) => arrived.push(place.slot),
      step: () => undefined,
      entered: () => arrived.push('entered'),
    });
    return { container, engine, arrived };
  }

  it('shows the static background, jumps on every go, forms the panel at once and declines the dive', () => {
    const { container, engine, arrived } = mount();
    expect(engine.has3d).toBe(false);
    expect(container.classList.contains('tesseract-stage--static')).toBe(true);
    engine.go(HOME, { instant: true });
    engine.go(BOARD);
    expect(arrived).toEqual(['home', 'shelf/board']);
    expect(engine.flying).toBe(false);
    expect(engine.target?.slot).toBe('shelf/board');
    expect(engine.focusLayer.dataset.formed).toBe('true');
    // Formed at once: shown without the fade that follows flying tiles.
    expect(engine.focusLayer.dataset.formedAtOnce).toBe('true');
    engine.standby();
    expect(engine.capture({ left: 0, top: 0, width: 100, height: 100 })).toBe(false);
    engine.dispose();
  });

  it('told by the host that 3D is software here, makes no WebGL context until the person asks for the full scene', () => {
    const container = document.createElement('div');
    document.body.appendChild(container);
    const getContext = vi.mocked(HTMLCanvasElement.prototype.getContext);
    const webGlAsked = () => getContext.mock.calls.filter(([kind]) => String(kind).startsWith('webgl')).length;
    const engine = createTesseractEngine(container, { arrived: () => undefined, step: () => undefined, entered: () => undefined, software3d: true });
    const told = vi.fn();
    engine.onLighter(told);
    expect([webGlAsked(), engine.has3d, container.classList.contains('tesseract-stage--static')]).toEqual([0, false, true]);
    expect(told).toHaveBeenCalledTimes(1);
    // The way back is still open: the still background is a choice, not a missing WebGL.
    expect(container.classList.contains('tesseract-stage--no3d')).toBe(false);
    engine.keepFullScene();
    expect(webGlAsked()).toBe(1);
    expect(engine.lightness).toBe(0);
    engine.dispose();
  });

  describe('frames', () => {
    beforeEach(() => vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'cancelAnimationFrame', 'setTimeout', 'clearTimeout', 'performance'] }));
    afterEach(() => {
      vi.useRealTimers();
      delete document.documentElement.dataset.theme;
    });

    const mouthAt = (engine: ReturnType<typeof mount>['engine']) =>
      engine.addSlot('mouth/estudo', { role: 'label', arm: 1, index: 0, position: [-7.4, 0, 0], quaternion: [0, 0, 0, 1] });

    it.each(['noturno', 'calmo'])('in the %s theme places the corridor mouths and shows them at the Núcleo', (theme) => {
      document.documentElement.dataset.theme = theme;
      const { engine } = mount();
      engine.go(HOME, { instant: true });
      const mouth = mouthAt(engine);
      vi.advanceTimersByTime(2000);
      expect([mouth.style.opacity, mouth.style.visibility, mouth.inert]).toEqual(['1', 'visible', false]);
      engine.dispose();
    });

    it('draws nothing while idle without 3D, even with motion on', () => {
      const { engine } = mount();
      engine.go(HOME, { instant: true });
      const mouth = mouthAt(engine);
      vi.advanceTimersByTime(2000);
      const frames = vi.spyOn(window, 'requestAnimationFrame');
      let writes = 0;
      new MutationObserver((records) => (writes += records.length)).observe(mouth, { attributes: true });
      vi.advanceTimersByTime(5000);
      expect([frames.mock.calls.length, writes]).toEqual([0, 0]);
      engine.go(BOARD);
      vi.advanceTimersByTime(100);
      expect(frames.mock.calls.length).toBeGreaterThan(0);
      expect(mouth.inert).toBe(true);
      engine.dispose();
    });
  });

  it('gives slots as elements that start invisible and inert, and removes everything on dispose', () => {
    const { container, engine } = mount();
    const mouth = engine.addSlot('mouth/estudo', {
      role: 'label', arm: 1, index: 0, position: [-7.4, 0, 0], quaternion: [0, 0, 0, 1], className: 'mouth',
    });
    expect(mouth.dataset.tesseractSlot).toBe('mouth/estudo');
    expect(mouth.inert).toBe(true);
    expect(mouth.style.opacity).toBe('0');
    expect(mouth.classList.contains('mouth')).toBe(true);
    engine.dispose();
    expect(container.querySelector('canvas, .tesseract-slots, .tesseract-focus-layer')).toBeNull();
    expect(mouth.isConnected).toBe(false);
    expect(container.classList.contains('tesseract-stage')).toBe(false);
  });
});
