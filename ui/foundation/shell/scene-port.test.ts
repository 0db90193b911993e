import { CHUNK_RELOAD_KEY } from '../lazy/lazy-page';
import { toScenePlace } from './scene-port';
import { resolveRoute } from './routes';
import { buildShelfMap } from './shelf-map';

const engineModule = vi.hoisted(() => ({ failure: 'constructor' as 'constructor' | 'chunk' }));
vi.mock('../tesseract/engine', () => {
  if (engineModule.failure === 'chunk') throw new TypeError('Failed to fetch dynamically imported module');
  return {
    buildScene: async () => ({}),
    createTesseractEngine: (container: HTMLElement) => {
      container.classList.add('tesseract-stage');
      container.append(document.createElement('canvas'));
      throw new Error('WebGL context lost');
    },
  };
});

const NO_STUDY = { loaded: true, dueToday: 0, tracks: [] };

describe('scene engine start', () => {
  beforeEach(() => vi.resetModules());

  it.each(['constructor', 'chunk'] as const)('falls back to the flat scene when the engine %s fails, and reports it', async (failure) => {
    engineModule.failure = failure;
    sessionStorage.setItem(CHUNK_RELOAD_KEY, String(Date.now()));
    const { createSceneEngine: create } = await import('./scene-port');
    const reported: string[] = [];
    const listener = (event: Event) => reported.push(String((event as CustomEvent).detail));
    window.addEventListener('native:error', listener);
    const container = document.createElement('div');
    const arrived = vi.fn();
    const engine = (await create(container, { arrived, step: vi.fn(), entered: vi.fn() }, new AbortController().signal))!;
    window.removeEventListener('native:error', listener);

    expect([engine.has3d, reported.length, container.className]).toEqual([false, 1, 'ov-flat-scene']);
    expect([...container.children]).toEqual([engine.focusLayer]);
    const map = buildShelfMap({ modules: { known: true, study: false, projects: true }, isAdmin: false }, NO_STUDY, '');
    const place = toScenePlace(resolveRoute('board', map));
    engine.go(place);
    await Promise.resolve();
    expect(arrived).toHaveBeenCalledWith(place);
    expect(engine.capture({ left: 0, top: 0, width: 1, height: 1 })).toBe(false);
    engine.dispose();
    expect(container.children).toHaveLength(0);
  });
});
