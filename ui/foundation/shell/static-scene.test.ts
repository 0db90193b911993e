import { HOME_POSE } from '../tesseract/camera-poses';
import { createStaticScene } from './static-scene';

const home = { slot: 'home', kind: 'home' as const, arm: 6, index: 0, position: [0, 0, 0] as const, pose: HOME_POSE };
const board = { ...home, slot: 'shelf/board', kind: 'shelf' as const, arm: 2 };

function setup() {
  const container = document.createElement('div');
  document.body.append(container);
  const callbacks = { arrived: vi.fn(), step: vi.fn(), entered: vi.fn() };
  const scene = createStaticScene(container, callbacks);
  return { container, callbacks, scene };
}

function touch(target: Element, type: 'touchstart' | 'touchend', y: number) {
  const point = { clientX: 100, clientY: y, identifier: 1, target } as unknown as Touch;
  const event = new Event(type, { bubbles: true }) as TouchEvent;
  Object.defineProperty(event, type === 'touchstart' ? 'touches' : 'changedTouches', { value: [point] });
  if (type === 'touchstart') Object.defineProperty(event, 'changedTouches', { value: [point] });
  else Object.defineProperty(event, 'touches', { value: [] });
  target.dispatchEvent(event);
}

describe('static scene', () => {
  it('jumps on every go, declines the dive and shows the corridor mouths only at home', () => {
    const { scene, callbacks } = setup();
    const mouth = scene.addSlot('mouth/estudo', { role: 'label', arm: 1, index: 0, position: [-7.4, 0, 0], quaternion: [0, 0, 0, 1] });
    scene.go(home);
    expect(callbacks.arrived).toHaveBeenCalledWith(home);
    expect(mouth.hidden).toBe(false);
    scene.go(board, { instant: false });
    expect(callbacks.arrived).toHaveBeenLastCalledWith(board);
    expect(mouth.hidden).toBe(true);
    expect(scene.capture({ left: 0, top: 0, width: 10, height: 10 })).toBe(false);
    scene.dispose();
  });

  it('turns a long enough wheel movement and a quick upward swipe into steps', () => {
    const { container, scene, callbacks } = setup();
    const target = scene.focusLayer;
    target.dispatchEvent(new WheelEvent('wheel', { deltaY: 120, bubbles: true }));
    expect(callbacks.step).not.toHaveBeenCalled();
    target.dispatchEvent(new WheelEvent('wheel', { deltaY: 120, bubbles: true }));
    expect(callbacks.step).toHaveBeenCalledWith(1);

    target.dispatchEvent(new WheelEvent('wheel', { deltaY: 900, ctrlKey: true, bubbles: true }));
    target.dispatchEvent(new WheelEvent('wheel', { deltaX: 900, deltaY: 400, bubbles: true }));
    expect(callbacks.step).toHaveBeenCalledTimes(1);

    touch(target, 'touchstart', 400);
    touch(target, 'touchend', 300);
    expect(callbacks.step).toHaveBeenLastCalledWith(1);
    scene.dispose();
    expect(container.children).toHaveLength(0);
  });

  it('leaves the wheel to elements that own it', () => {
    const { scene, callbacks } = setup();
    const canvas = document.createElement('canvas');
    scene.focusLayer.append(canvas);
    for (let i = 0; i < 3; i += 1) canvas.dispatchEvent(new WheelEvent('wheel', { deltaY: 200, bubbles: true }));
    expect(callbacks.step).not.toHaveBeenCalled();
    scene.dispose();
  });
});
