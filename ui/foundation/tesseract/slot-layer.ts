import * as THREE from 'three';
import { CSS3DObject, CSS3DRenderer } from 'three/examples/jsm/renderers/CSS3DRenderer.js';
import { CAMERA_DISTANCE } from './corridors';
import { LayerPresence } from './layer-presence';
import {
  approachAlpha, depthFade, slotBlur, slotInteractive, slotTarget, type SlotRole, type ViewState,
} from './slot-visibility';
import type { Quat, Vec3 } from './vector-math';

export interface SlotSpec {
  readonly role: SlotRole;
  readonly arm: number;
  readonly index: number;
  readonly position: Vec3;
  readonly quaternion: Quat;
  readonly className?: string;
}

interface Slot {
  spec: SlotSpec;
  element: HTMLElement;
  object: CSS3DObject;
  alpha: number;
}

/** Document elements placed in 3D around the camera: corridor mouths, ghost shelves and rooms. */
export class SlotLayer {
  private readonly renderer = new CSS3DRenderer();
  private readonly scene = new THREE.Scene();
  private readonly slots = new Map<string, Slot>();
  private readonly view = new THREE.Vector3();
  private readonly screen = new THREE.Vector3();
  private unitScale = 1;
  private width = 1;
  private height = 1;
  private readonly presence = new LayerPresence(this.renderer.domElement);

  constructor(host: HTMLElement) {
    this.renderer.domElement.className = 'tesseract-slots';
    host.appendChild(this.renderer.domElement);
  }

  add(id: string, spec: SlotSpec): HTMLElement {
    this.remove(id);
    const element = document.createElement('div');
    element.className = ['tesseract-slot', spec.className].filter(Boolean).join(' ');
    element.dataset.tesseractSlot = id;
    element.dataset.role = spec.role;
    element.style.opacity = '0';
    element.inert = true;
    const object = new CSS3DObject(element);
    this.scene.add(object);
    const slot: Slot = { spec, element, object, alpha: 0 };
    this.slots.set(id, slot);
    this.place(slot);
    return element;
  }

  update(id: string, spec: Partial<SlotSpec>): void {
    const slot = this.slots.get(id);
    if (!slot) return;
    slot.spec = { ...slot.spec, ...spec };
    if (spec.className !== undefined) slot.element.className = ['tesseract-slot', spec.className].filter(Boolean).join(' ');
    this.place(slot);
  }

  remove(id: string): void {
    const slot = this.slots.get(id);
    if (!slot) return;
    this.scene.remove(slot.object);
    slot.element.remove();
    this.slots.delete(id);
  }

  private place(slot: Slot): void {
    slot.object.position.set(...slot.spec.position);
    slot.object.quaternion.set(...slot.spec.quaternion);
    slot.object.scale.setScalar(this.unitScale);
  }

  resize(width: number, height: number, baseFov: number): void {
    this.width = width;
    this.height = height;
    this.renderer.setSize(width, height);
    // One element pixel is one screen pixel when seen from the camera distance.
    const perspective = (0.5 * height) / Math.tan(THREE.MathUtils.degToRad(baseFov / 2));
    this.unitScale = CAMERA_DISTANCE / perspective;
    for (const slot of this.slots.values()) this.place(slot);
  }

  /** Updates every slot's visibility and draws the layer. Returns true while alphas still move. */
  frame(camera: THREE.PerspectiveCamera, view: ViewState, dt: number, moving: boolean, flying: boolean): boolean {
    let settling = false;
    let anyShown = false;
    const atHome = view.placeKind === 'home';
    for (const [id, slot] of this.slots) {
      const target = slotTarget({ id, role: slot.spec.role, arm: slot.spec.arm, index: slot.spec.index }, view);
      slot.alpha = approachAlpha(slot.alpha, target, dt, moving);
      if (slot.alpha !== target) settling = true;
      this.view.set(...slot.spec.position).applyMatrix4(camera.matrixWorldInverse);
      const depth = -this.view.z;
      const alpha = slot.alpha * depthFade(depth);
      const sharp = slot.spec.role === 'label' || id === view.placeSlot;
      const visible = alpha > 0.002;
      slot.element.style.opacity = visible ? alpha.toFixed(3) : '0';
      slot.element.style.visibility = visible ? 'visible' : 'hidden';
      const blur = visible ? slotBlur(depth, sharp) : 0;
      slot.element.style.filter = blur > 0 ? `blur(${blur}px)` : '';
      // A slot whose centre is outside the window takes no input: Tab must not reach what nobody sees.
      this.screen.copy(this.view).applyMatrix4(camera.projectionMatrix);
      // Before the layer has a measured size nothing can be said to be off screen.
      const unmeasured = this.width <= 1 || this.height <= 1;
      const onScreen = unmeasured || (depth > 0 && Math.abs(this.screen.x) <= 1 && Math.abs(this.screen.y) <= 1);
      const interactive = onScreen && slotInteractive(slot.spec.role, slot.alpha, atHome, flying);
      slot.element.inert = !interactive;
      slot.element.style.pointerEvents = interactive ? 'auto' : 'none';
      anyShown ||= visible || interactive;
    }
    // A hidden layer is not drawn: nothing of it reaches the screen.
    if (this.presence.set(anyShown) && this.width > 1 && this.height > 1) this.renderer.render(this.scene, camera);
    return settling;
  }

  dispose(): void {
    for (const id of [...this.slots.keys()]) this.remove(id);
    this.renderer.domElement.remove();
  }
}
