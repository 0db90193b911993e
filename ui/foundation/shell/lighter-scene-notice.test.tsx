import { act, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { FULL_SCENE_KEY, readFullScene } from '../theme/visual-preferences';
import { LighterSceneNotice } from './lighter-scene-notice';

/** The two engine calls the notice uses; the engine calls the listener when it steps down. */
function steppingEngine() {
  const listeners = new Set<() => void>();
  return {
    keepFullScene: vi.fn(),
    onLighter: (listener: () => void) => {
      listeners.add(listener);
      return () => void listeners.delete(listener);
    },
    stepDown: () => act(() => listeners.forEach((listener) => listener())),
  };
}

const TEXT = /O tesseract ficou mais leve/;

describe('lighter scene notice', () => {
  beforeEach(() => localStorage.clear());

  it('tells once, and the way back keeps the full scene from then on', async () => {
    const engine = steppingEngine();
    const first = render(<LighterSceneNotice engine={engine} />);
    expect(screen.queryByText(TEXT)).toBeNull();
    engine.stepDown();
    engine.stepDown();
    expect(screen.getAllByText(TEXT)).toHaveLength(1);
    await userEvent.click(screen.getByRole('button', { name: 'Usar a cena completa' }));
    expect(engine.keepFullScene).toHaveBeenCalledTimes(1);
    expect([readFullScene(), localStorage.getItem(FULL_SCENE_KEY)]).toEqual([true, 'true']);
    expect(screen.queryByText(TEXT)).toBeNull();
    first.unmount();

    const again = steppingEngine();
    render(<LighterSceneNotice engine={again} />);
    again.stepDown();
    expect(screen.queryByText(TEXT)).toBeNull();
  });

  it('keeps the lighter scene when the person says so', async () => {
    const engine = steppingEngine();
    render(<LighterSceneNotice engine={engine} />);
    engine.stepDown();
    await userEvent.click(screen.getByRole('button', { name: 'Manter a cena leve' }));
    expect(screen.queryByText(TEXT)).toBeNull();
    expect([engine.keepFullScene.mock.calls.length, readFullScene()]).toEqual([0, false]);
  });
});
