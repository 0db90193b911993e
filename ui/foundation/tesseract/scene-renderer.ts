import * as THREE from 'three';
import { CODE_PASS_FRAGMENT } from './code-pass-shader';
import {
  BACKDROP_FRAGMENT, DOT_FRAGMENT, FULL_SCREEN_VERTEX, DOT_VERTEX, GLYPH_FRAGMENT, GLYPH_VERTEX,
  SEGMENT_FRAGMENT, SEGMENT_VERTEX,
} from './layer-shaders';
import { SegmentKind, type ItemBuffer, type TesseractScene } from './scene-generation';
import type { ScreenPoint } from './effects-layer';
import type { Vec3 } from './vector-math';

export type Rgb = readonly [number, number, number];

/** The five accent colours of the scene, channels 0..1. */
export interface SceneColours {
  readonly accent: Rgb;
  readonly silver: Rgb;
  readonly bright: Rgb;
  readonly glow: Rgb;
  readonly deep: Rgb;
}

export const DEFAULT_SCENE_COLOURS: SceneColours = {
  silver: [0xc9 / 255, 0xcd / 255, 0xde / 255],
  accent: [0x6b / 255, 0x6b / 255, 1],
  bright: [0xf4 / 255, 0xf5 / 255, 0xfb / 255],
  deep: [0.012, 0.016, 0.02],
  glow: [0.05, 0.2, 0.24],
};

export interface DiveDrawing {
  readonly convert: number;
  readonly scramble: number;
  readonly rain: number;
  readonly zoom: number;
  readonly tunnel: number;
  readonly opening: number;
  readonly compile: number;
  /** Panel rectangle in CSS px, or null once it has fallen away. */
  readonly panel: { left: number; top: number; width: number; height: number } | null;
  readonly panelTime: number;
}

export interface RenderParams {
  readonly time: number;
  readonly focus: number;
  readonly aperture: number;
  readonly calm: number;
  readonly vivid: number;
  readonly slide: number;
  readonly reveal: number;
  readonly snap: Vec3;
  readonly armFade: readonly number[];
  readonly place: Vec3;
  readonly placeArm: number;
  /** Quiet zone in CSS px (left, top, right, bottom), or null. */
  readonly quietRect: readonly [number, number, number, number] | null;
  readonly quiet: Vec3;
  readonly glowTarget: Vec3;
  readonly dive: DiveDrawing | null;
}

const CLEAR_COLOUR = 0x04050a;

/** Where, in an item's record, its seed and its "extra" flag lie, and whether it is always drawn. */
interface ItemFields {
  readonly seed: number;
  readonly extra: number | null;
  readonly always?: (record: Float32Array) => boolean;
}

/**
 * The order in which items are dropped when a machine draws fewer: each whole string (its pieces
 * share a seed) by its seed, items shown only in full immersion after all others, and rails and
 * the Núcleo never. Ranks below 1 are the soft scene; 1 and above the full immersion's extras.
 */
function itemRank(record: Float32Array, fields: ItemFields): number {
  if (fields.always?.(record)) return -1;
  const extra = fields.extra !== null && record[fields.extra] > 0.5;
  return (extra ? 1 : 0) + record[fields.seed];
}

/** Drops the script's copy of a buffer once the GPU has it. */
function releaseAfterUpload(this: { array: ArrayLike<number> | null }): void {
  this.array = null;
}

interface QuadLayer {
  readonly geometry: THREE.BufferGeometry;
  /** Item ranks in drawing order (ascending). */
  readonly ranks: Float32Array;
}

/**
 * One quad per item, with the item's record repeated on its four corners. Items are written
 * once and never change; everything that moves is done by uniforms. Plain (non-instanced)
 * buffers: software GL pays a fixed cost per instance that would dominate the frame. Items
 * are laid out by rank, so drawing fewer of them is drawing a shorter range.
 */
function quadGeometry(
  buffer: ItemBuffer, layout: [string, number, number][], corners: readonly number[], fields: ItemFields,
): QuadLayer {
  const { count, stride } = buffer;
  const source = buffer.view();
  const recordOf = (i: number) => source.subarray(i * stride, (i + 1) * stride);
  const rankOf = new Float32Array(count);
  for (let i = 0; i < count; i++) rankOf[i] = itemRank(recordOf(i), fields);
  const order = Array.from({ length: count }, (_, i) => i).sort((a, b) => rankOf[a] - rankOf[b]);
  const records = new Float32Array(count * 4 * stride);
  const positions = new Float32Array(count * 4 * 3);
  const index = new Uint32Array(count * 6);
  const ranks = new Float32Array(count);
  order.forEach((item, i) => {
    const record = recordOf(item);
    ranks[i] = rankOf[item];
    for (let v = 0; v < 4; v++) {
      records.set(record, (i * 4 + v) * stride);
      positions.set(corners.slice(v * 3, v * 3 + 3), (i * 4 + v) * 3);
    }
    index.set([0, 1, 2, 2, 1, 3].map((k) => i * 4 + k), i * 6);
  });
  const geometry = new THREE.BufferGeometry();
  // Set once: three.js would otherwise compute it from the script's copy, which is let go after upload.
  geometry.boundingSphere = new THREE.Sphere(new THREE.Vector3(), Infinity);
  geometry.setAttribute('position', new THREE.BufferAttribute(positions, 3).onUpload(releaseAfterUpload));
  geometry.setIndex(new THREE.BufferAttribute(index, 1).onUpload(releaseAfterUpload));
  const interleaved = new THREE.InterleavedBuffer(records, stride).onUpload(releaseAfterUpload);
  for (const [name, size, offset] of layout) {
    geometry.setAttribute(name, new THREE.InterleavedBufferAttribute(interleaved, size, offset));
  }
  return { geometry, ranks };
}

/** How many items of a rank-ordered layer have a rank below `limit`. */
function countBelow(ranks: Float32Array, limit: number): number {
  let lo = 0;
  let hi = ranks.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (ranks[mid] < limit) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

/** Creates a WebGL renderer on the canvas, or null when 3D rendering cannot start. */
function createWebGl(canvas: HTMLCanvasElement): THREE.WebGLRenderer | null {
  try {
    if (!canvas.getContext('webgl2')) return null;
    return new THREE.WebGLRenderer({ canvas, antialias: false, alpha: false, powerPreference: 'high-performance' });
  } catch {
    return null;
  }
}

/** The name of the rasteriser behind a WebGL context (the unmasked one where the browser gives it). */
function rendererName(gl: WebGL2RenderingContext | WebGLRenderingContext): string {
  const info = gl.getExtension('WEBGL_debug_renderer_info');
  const name = info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : gl.getParameter(gl.RENDERER);
  return typeof name === 'string' ? name : '';
}

interface DrawnLayer {
  readonly mesh: THREE.Mesh;
  readonly ranks: Float32Array;
}

/** The three.js side of the engine: three instanced additive layers over a backdrop, plus the dive's code pass. */
/** Screen position in CSS px of a world point; `inFront` is false behind the camera. */
export function projectPoint(camera: THREE.Camera, point: Vec3, width: number, height: number): ScreenPoint {
  const v = new THREE.Vector3(...point).applyMatrix4(camera.matrixWorldInverse);
  const depth = -v.z;
  v.applyMatrix4(camera.projectionMatrix);
  return { x: (v.x * 0.5 + 0.5) * width, y: (0.5 - v.y * 0.5) * height, depth, inFront: depth > 0.1 };
}

export class SceneRenderer {
  private readonly scene = new THREE.Scene();
  private readonly uniforms: Record<string, THREE.IUniform>;
  private readonly backdropUniforms: Record<string, THREE.IUniform>;
  private readonly codeUniforms: Record<string, THREE.IUniform>;
  private readonly codeScene = new THREE.Scene();
  private readonly codeCamera = new THREE.OrthographicCamera(-1, 1, 1, -1, 0, 1);
  private target: THREE.WebGLRenderTarget | null = null;
  private readonly atlas: THREE.CanvasTexture;
  private readonly prevViewProjection = new THREE.Matrix4();
  private readonly disposables: { dispose(): void }[] = [];
  private readonly layers: DrawnLayer[] = [];
  private items = 1;
  private width = 1;
  private height = 1;
  private pixelRatio = 1;
  /** The rasteriser's name, to know a software one at start. */
  readonly rendererName: string;

  static create(
    canvas: HTMLCanvasElement, scene: TesseractScene, atlas: HTMLCanvasElement, camera: THREE.PerspectiveCamera,
  ): SceneRenderer | null {
    const gl = createWebGl(canvas);
    return gl ? new SceneRenderer(gl, scene, atlas, camera) : null;
  }

  private constructor(
    private readonly gl: THREE.WebGLRenderer,
    items: TesseractScene,
    atlasCanvas: HTMLCanvasElement,
    readonly camera: THREE.PerspectiveCamera,
  ) {
    this.rendererName = rendererName(gl.getContext());
    gl.setClearColor(CLEAR_COLOUR, 1);
    gl.autoClear = true;
    this.atlas = new THREE.CanvasTexture(atlasCanvas);
    // The GPU keeps the atlas and its mip levels; the canvas's own pixels are not needed after that.
    this.atlas.onUpdate = () => {
      atlasCanvas.width = 1;
      atlasCanvas.height = 1;
    };
    this.atlas.generateMipmaps = true;
    this.atlas.minFilter = THREE.LinearMipmapLinearFilter;
    this.atlas.magFilter = THREE.LinearFilter;
    this.uniforms = {
      uTime: { value: 0 }, uPixelRatio: { value: 1 }, uViewport: { value: new THREE.Vector2(1, 1) },
      uFocus: { value: 12 }, uAperture: { value: 6.5 }, uCalm: { value: 0 }, uVivid: { value: 0 },
      uSlide: { value: 0 }, uReveal: { value: 1e6 }, uSnap: { value: new THREE.Vector3() },
      uArmFade: { value: [1, 1, 1, 1, 1, 1, 1, 1] }, uPlace: { value: new THREE.Vector3() }, uPlaceArm: { value: 6 },
      uSilver: { value: new THREE.Color() }, uViolet: { value: new THREE.Color() }, uWhite: { value: new THREE.Color() },
      uQuietRect: { value: new THREE.Vector4() }, uQuiet: { value: new THREE.Vector3() },
      uPrevViewProjection: { value: this.prevViewProjection }, uAtlas: { value: this.atlas },
    };
    this.backdropUniforms = {
      uDeep: { value: new THREE.Color() }, uGlow: { value: new THREE.Color() },
      uGlowCentre: { value: new THREE.Vector2() }, uAspect: { value: 1 },
    };
    const material = (vertexShader: string, fragmentShader: string) => {
      const m = new THREE.ShaderMaterial({
        uniforms: this.uniforms, vertexShader, fragmentShader, blending: THREE.AdditiveBlending,
        depthTest: false, depthWrite: false, transparent: true,
      });
      this.disposables.push(m);
      return m;
    };
    const fullScreen = new THREE.PlaneGeometry(2, 2);
    const backdropMaterial = new THREE.ShaderMaterial({
      uniforms: this.backdropUniforms, vertexShader: FULL_SCREEN_VERTEX, fragmentShader: BACKDROP_FRAGMENT,
      depthTest: false, depthWrite: false,
    });
    const backdrop = new THREE.Mesh(fullScreen, backdropMaterial);
    backdrop.renderOrder = -1;
    backdrop.frustumCulled = false;
    this.scene.add(backdrop);

    const segmentQuad = [0, -1, 0, 1, -1, 0, 0, 1, 0, 1, 1, 0];
    const centredQuad = [-1, -1, 0, 1, -1, 0, -1, 1, 0, 1, 1, 0];
    const railOrCube = (record: Float32Array) => record[10] === SegmentKind.Rail;
    const layers: [QuadLayer, THREE.ShaderMaterial][] = [
      [quadGeometry(items.segments, [['aA', 3, 0], ['aB', 3, 3], ['aLook', 4, 6], ['aMeta', 4, 10]], segmentQuad,
        { seed: 9, extra: 12, always: railOrCube }), material(SEGMENT_VERTEX, SEGMENT_FRAGMENT)],
      [quadGeometry(items.dots, [['aPosition', 3, 0], ['aLook', 4, 3], ['aMeta', 2, 7]], centredQuad,
        { seed: 6, extra: null }), material(DOT_VERTEX, DOT_FRAGMENT)],
      [quadGeometry(items.glyphs, [['aPosition', 3, 0], ['aDirection', 3, 3], ['aLook', 4, 6], ['aMeta', 3, 10]], centredQuad,
        { seed: 8, extra: 11 }), material(GLYPH_VERTEX, GLYPH_FRAGMENT)],
    ];
    layers.forEach(([{ geometry, ranks }, m], order) => {
      const mesh = new THREE.Mesh(geometry, m);
      mesh.frustumCulled = false;
      mesh.renderOrder = order;
      this.scene.add(mesh);
      this.layers.push({ mesh, ranks });
      this.disposables.push(geometry);
    });

    this.codeUniforms = {
      uScene: { value: null }, uAtlas: { value: this.atlas }, uViewport: { value: new THREE.Vector2(1, 1) },
      uTime: { value: 0 }, uCellPx: { value: 16 }, uConvert: { value: 0 }, uScramble: { value: 0 },
      uRain: { value: 0 }, uZoom: { value: 1 }, uTunnel: { value: 0 }, uOpening: { value: 0 }, uCompile: { value: -1 },
      uPanel: { value: new THREE.Vector4() }, uPanelTime: { value: 0 },
      uAccent: { value: new THREE.Color() }, uWhite: this.uniforms.uWhite,
    };
    const codeMaterial = new THREE.ShaderMaterial({
      uniforms: this.codeUniforms, vertexShader: FULL_SCREEN_VERTEX, fragmentShader: CODE_PASS_FRAGMENT,
      depthTest: false, depthWrite: false,
    });
    const codeQuad = new THREE.Mesh(fullScreen, codeMaterial);
    codeQuad.frustumCulled = false;
    this.codeScene.add(codeQuad);
    this.disposables.push(fullScreen, backdropMaterial, codeMaterial, this.atlas);
    this.setColours(DEFAULT_SCENE_COLOURS);
  }

  /** Draws a share of the items (rails and the Núcleo always) and the glyph layer or not. */
  setLevel(items: number, glyphs: boolean): void {
    this.items = items;
    this.layers[2].mesh.visible = glyphs;
  }

  /**
   * Items hidden by the soft immersion are not drawn at all; a lighter level draws a share of the
   * soft scene and never the full immersion's extras.
   */
  private limitItems(vivid: number): void {
    const limit = this.items < 1 ? this.items : vivid < 0.01 ? 1 : Infinity;
    for (const { mesh, ranks } of this.layers) mesh.geometry.setDrawRange(0, countBelow(ranks, limit) * 6);
  }

  setColours(c: SceneColours): void {
    (this.uniforms.uSilver.value as THREE.Color).setRGB(...c.silver);
    (this.uniforms.uViolet.value as THREE.Color).setRGB(...c.accent);
    (this.uniforms.uWhite.value as THREE.Color).setRGB(...c.bright);
    (this.codeUniforms.uAccent.value as THREE.Color).setRGB(...c.accent);
    (this.backdropUniforms.uDeep.value as THREE.Color).setRGB(...c.deep);
    (this.backdropUniforms.uGlow.value as THREE.Color).setRGB(...c.glow);
  }

  resize(width: number, height: number, pixelRatio: number): void {
    this.width = Math.max(1, width);
    this.height = Math.max(1, height);
    this.pixelRatio = pixelRatio;
    this.gl.setPixelRatio(pixelRatio);
    this.gl.setSize(this.width, this.height, false);
    this.target?.setSize(this.width * pixelRatio, this.height * pixelRatio);
  }

  render(p: RenderParams): void {
    const u = this.uniforms;
    const pr = this.pixelRatio;
    u.uTime.value = p.time;
    u.uPixelRatio.value = pr;
    (u.uViewport.value as THREE.Vector2).set(this.width * pr, this.height * pr);
    u.uFocus.value = p.focus;
    u.uAperture.value = p.aperture;
    u.uCalm.value = p.calm;
    u.uVivid.value = p.vivid;
    u.uSlide.value = p.slide;
    u.uReveal.value = Number.isFinite(p.reveal) ? p.reveal : 1e6;
    (u.uSnap.value as THREE.Vector3).set(...p.snap);
    u.uArmFade.value = p.armFade;
    (u.uPlace.value as THREE.Vector3).set(...p.place);
    u.uPlaceArm.value = p.placeArm;
    (u.uQuiet.value as THREE.Vector3).set(...p.quiet);
    const q = p.quietRect;
    (u.uQuietRect.value as THREE.Vector4).set(
      q ? q[0] * pr : 0, q ? (this.height - q[3]) * pr : 0, q ? q[2] * pr : 0, q ? (this.height - q[1]) * pr : 0,
    );
    const glow = projectPoint(this.camera, p.glowTarget, this.width, this.height);
    (this.backdropUniforms.uGlowCentre.value as THREE.Vector2).set(
      (glow.x / this.width) * 2 - 1, 1 - (glow.y / this.height) * 2,
    );
    this.backdropUniforms.uAspect.value = this.width / this.height;

    this.limitItems(p.vivid);
    if (p.dive) this.renderThroughCodePass(p.dive, p.time, pr);
    else this.gl.render(this.scene, this.camera);
    this.prevViewProjection.multiplyMatrices(this.camera.projectionMatrix, this.camera.matrixWorldInverse);
  }

  private renderThroughCodePass(d: DiveDrawing, time: number, pr: number): void {
    const w = this.width * pr;
    const h = this.height * pr;
    this.target ??= new THREE.WebGLRenderTarget(w, h, { type: THREE.HalfFloatType });
    this.gl.setRenderTarget(this.target);
    this.gl.render(this.scene, this.camera);
    this.gl.setRenderTarget(null);
    const c = this.codeUniforms;
    c.uScene.value = this.target.texture;
    (c.uViewport.value as THREE.Vector2).set(w, h);
    c.uTime.value = time;
    c.uCellPx.value = (this.width < 760 ? 13 : 16) * pr;
    c.uConvert.value = d.convert;
    c.uScramble.value = d.scramble;
    c.uRain.value = d.rain;
    c.uZoom.value = d.zoom;
    c.uTunnel.value = d.tunnel;
    c.uOpening.value = d.opening;
    c.uCompile.value = d.compile;
    const panel = d.panel;
    (c.uPanel.value as THREE.Vector4).set(
      panel ? panel.left * pr : 0, panel ? panel.top * pr : 0, panel ? panel.width * pr : 0, panel ? panel.height * pr : 0,
    );
    c.uPanelTime.value = d.panelTime;
    this.gl.render(this.codeScene, this.codeCamera);
  }

  /** Draw calls of the last rendered frame. */
  get drawCalls(): number {
    return this.gl.info.render.calls;
  }

  /** Releases the dive's read-back target once the dive is over. */
  releaseCodePass(): void {
    this.target?.dispose();
    this.target = null;
  }

  dispose(): void {
    this.releaseCodePass();
    for (const d of this.disposables) d.dispose();
    this.gl.dispose();
    // Frees the context's buffers at once instead of whenever the canvas is collected.
    this.gl.forceContextLoss();
  }
}
