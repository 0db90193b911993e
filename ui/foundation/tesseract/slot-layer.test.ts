import * as THREE from 'three';
import { SlotLayer } from './slot-layer';
import type { ViewState } from './slot-visibility';

const HOME: ViewState = { placeKind: 'home', placeSlot: '', placeArm: 0, placeIndex: 0, panelFormed: false, intro: null };

describe('the slot layer', () => {
  it('leaves the page while no slot can be seen or reached, and comes back with one', () => {
    const host = document.createElement('div');
    const layer = new SlotLayer(host);
    const element = host.querySelector<HTMLElement>('.tesseract-slots')!;
    const camera = new THREE.PerspectiveCamera(60, 1280 / 860, 0.1, 1000);
    camera.updateMatrixWorld();
    layer.resize(1280, 860, 60);

    layer.frame(camera, HOME, 1 / 60, false, false);
    expect(element.style.display).toBe('none');

    layer.add('mouth', { role: 'label', arm: 0, index: 0, position: [0, 0, -4], quaternion: [0, 0, 0, 1] });
    layer.frame(camera, { ...HOME, intro: { kind: 'standby', t: 0 } }, 1 / 60, false, false);
    expect(element.style.display).toBe('none');
    layer.frame(camera, HOME, 1 / 60, false, false);
    expect(element.style.display).toBe('');
    layer.dispose();
  });
});
