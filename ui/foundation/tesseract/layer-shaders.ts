// GLSL for the three instanced layers and the backdrop. Compiled by three.js as GLSL ES 3.0
// (attribute/varying/gl_FragColor are mapped by its prefix).

/** Uniforms and helpers shared by the three layers. */
const COMMON = /* glsl */ `
const float CULL_BELOW = 0.012;
uniform float uTime;
uniform float uPixelRatio;
uniform vec2 uViewport;
uniform float uFocus;
uniform float uAperture;
uniform float uCalm;
uniform float uVivid;
uniform float uSlide;
uniform float uReveal;
uniform vec3 uSnap;
uniform float uArmFade[8];
uniform vec3 uPlace;
uniform float uPlaceArm;
uniform vec3 uSilver;
uniform vec3 uViolet;
uniform vec3 uWhite;
uniform vec4 uQuietRect;
uniform vec3 uQuiet;

float armFade(float corridor) {
  return corridor < -0.5 ? 1.0 : uArmFade[int(corridor + 0.5)];
}
float revealFactor(vec3 p, out float wave) {
  float r = length(p);
  wave = 0.0;
  if (uReveal > 1e5) return 1.0;
  wave = exp(-pow((r - uReveal) / 3.0, 2.0)) * 2.5;
  return step(r, uReveal);
}
float pulseAt(float along, float seed) {
  float speed = mix(0.25, 0.7, fract(seed * 7.31)) * mix(1.0, 0.5, uCalm);
  speed = mix(speed, mix(0.5, 1.4, fract(seed * 7.31)), uVivid);
  return pow(0.5 + 0.5 * sin(0.42 * along - uTime * speed + seed * 6.2831853), 4.0);
}
vec2 toScreen(vec4 clip) {
  return clip.xy / clip.w * 0.5 * uViewport;
}
vec4 fromScreen(vec2 s) {
  return vec4(s / (0.5 * uViewport), 0.0, 1.0);
}
float blurOf(float depth) {
  return uAperture * abs(depth - uFocus) / max(depth, 0.1) * uPixelRatio;
}
`;

const QUIET = /* glsl */ `
float quietFactor(float strength) {
  if (uQuietRect.z <= uQuietRect.x) return 1.0;
  vec2 p = gl_FragCoord.xy;
  vec2 d = max(vec2(0.0), max(uQuietRect.xy - p, p - uQuietRect.zw));
  return 1.0 - strength * (1.0 - smoothstep(0.0, 110.0 * uPixelRatio, length(d)));
}
vec3 tintColour(float tint) {
  return tint < 0.5 ? mix(uSilver, mix(uSilver, uViolet, 0.5), tint * 2.0) : mix(mix(uSilver, uViolet, 0.5), uViolet, tint * 2.0 - 1.0);
}
`;

const SEGMENT_VARYINGS = /* glsl */ `
varying float vAcross;
varying float vHalf;
varying float vBright;
varying float vTint;
varying float vAlong;
varying float vSeed;
varying float vKind;
varying float vWave;
`;

export const SEGMENT_VERTEX = /* glsl */ `
${COMMON}
attribute vec3 aA;
attribute vec3 aB;
attribute vec4 aLook;   // width, intensity, tint, seed
attribute vec4 aMeta;   // kind, corridor, extra, snap
${SEGMENT_VARYINGS}

void main() {
  // Cheapest tests first: hidden extras, faded corridors and unrevealed items cost nothing more.
  if ((aMeta.z > 0.5 && uVivid < 0.01) || armFade(aMeta.y) < 0.01 || (uReveal < 1e5 && length(aA) > uReveal + 8.0)) {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    return;
  }
  vec3 a = aA;
  vec3 b = aB;
  if (aMeta.w > 0.5) { a += uSnap; b += uSnap; }
  vec3 dir = normalize(b - a);
  if (aMeta.x > 1.5) {
    float slide = uSlide * 10.0 * (fract(aLook.w * 13.7) * 2.0 - 1.0);
    a += dir * slide;
    b += dir * slide;
  }
  vec3 va = (modelViewMatrix * vec4(a, 1.0)).xyz;
  vec3 vb = (modelViewMatrix * vec4(b, 1.0)).xyz;
  const float nearZ = -0.15;
  if (va.z > nearZ && vb.z > nearZ) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
  // Both ends beyond the same side of the view (with room for the widest blur): skip the rest.
  vec2 slope = vec2(1.0 / projectionMatrix[0][0], 1.0 / projectionMatrix[1][1]) * 1.15;
  vec2 sideA = abs(va.xy) - slope * max(-va.z, 0.0);
  vec2 sideB = abs(vb.xy) - slope * max(-vb.z, 0.0);
  if ((sideA.x > 0.0 && sideB.x > 0.0 && sign(va.x) == sign(vb.x)) || (sideA.y > 0.0 && sideB.y > 0.0 && sign(va.y) == sign(vb.y))) {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    return;
  }
  if (va.z > nearZ) va = mix(va, vb, (va.z - nearZ) / (va.z - vb.z));
  if (vb.z > nearZ) vb = mix(vb, va, (vb.z - nearZ) / (vb.z - va.z));
  // Skip items too dim to see before they cost any fill (blurred, fogged, faded or hidden).
  float baseW = aLook.x * uPixelRatio;
  float capW = mix(30.0, 46.0, uVivid) * uPixelRatio;
  float exponent = mix(0.72, 0.55, uVivid);
  float da = -va.z;
  float db = -vb.z;
  float lightA = pow(baseW / min(baseW + blurOf(da), capW), exponent) * exp(-0.021 * da);
  float lightB = pow(baseW / min(baseW + blurOf(db), capW), exponent) * exp(-0.021 * db);
  float extraShown = aMeta.z > 0.5 ? uVivid : 1.0;
  vec3 mid = (a + b) * 0.5;
  float poolEstimate = abs(aMeta.y - uPlaceArm) < 0.5 ? exp(-dot(mid - uPlace, mid - uPlace) / 120.0) : 0.0;
  float estimate = (aLook.y * max(lightA, lightB) * mix(1.0, 1.8, uVivid) + poolEstimate) * armFade(aMeta.y) * extraShown;
  if (estimate < CULL_BELOW) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
  vec2 sa = toScreen(projectionMatrix * vec4(va, 1.0));
  vec2 sb = toScreen(projectionMatrix * vec4(vb, 1.0));
  vec2 sd = sb - sa;
  float sl = length(sd);
  vec2 t = sl > 1e-4 ? sd / sl : vec2(1.0, 0.0);
  vec2 n = vec2(-t.y, t.x);
  float end = position.x;
  vec3 vp = mix(va, vb, end);
  float depth = -vp.z;
  float w = min(baseW + blurOf(depth), capW);
  float energy = max(0.03, pow(baseW / w, exponent));
  float halfW = w * 0.5 + uPixelRatio;
  vec2 s = mix(sa, sb, end) + n * position.y * halfW + t * (end * 2.0 - 1.0) * halfW * 0.5;
  gl_Position = fromScreen(s);

  vec3 wp = mix(a, b, end);
  float wave;
  float shown = revealFactor(wp - (aMeta.w > 0.5 ? uSnap : vec3(0.0)), wave);
  float extra = aMeta.z > 0.5 ? uVivid : 1.0;
  float fog = exp(-0.021 * depth);
  float pool = abs(aMeta.y - uPlaceArm) < 0.5 ? exp(-dot(wp - uPlace, wp - uPlace) / 90.0) : 0.0;
  float calmDim = aMeta.x > 1.5 ? mix(1.0, 0.6, uCalm) : 1.0;
  float near = mix(1.0, 1.0 + 0.8 * exp(-depth / 14.0), uVivid);
  vBright = aLook.y * energy * fog * armFade(aMeta.y) * extra * shown * calmDim * near * mix(1.0, 1.35, uVivid)
    + pool * 0.5 * energy;
  vWave = wave * shown * energy;
  vAcross = position.y * halfW;
  vHalf = w * 0.5;
  vTint = aLook.z;
  vAlong = dot(wp, dir);
  vSeed = aLook.w;
  vKind = aMeta.x;
}
`;

export const SEGMENT_FRAGMENT = /* glsl */ `
${COMMON}
${QUIET}
${SEGMENT_VARYINGS}

void main() {
  float x = vAcross / max(vHalf, 0.5);
  float profile = exp(-x * x * 2.2);
  float pulse = vKind > 1.5 ? pulseAt(vAlong, vSeed) : (vKind > 0.5 ? 0.35 * pulseAt(vAlong * 0.5, vSeed) : 0.0);
  float light = vBright * (0.55 + 1.7 * pulse) + vWave;
  vec3 colour = mix(tintColour(vTint), uWhite, clamp(pulse * 0.6 + vWave * 0.3, 0.0, 1.0));
  gl_FragColor = vec4(colour * light * profile * quietFactor(uQuiet.x), 1.0);
}
`;

const DOT_VARYINGS = /* glsl */ `
varying vec2 vLocal;
varying vec2 vBox;
varying float vBright;
varying float vTint;
varying float vBlur;
`;

export const DOT_VERTEX = /* glsl */ `
${COMMON}
uniform mat4 uPrevViewProjection;
attribute vec3 aPosition;
attribute vec4 aLook;   // size, intensity, tint, seed
attribute vec2 aMeta;   // corridor, snap
${DOT_VARYINGS}

void main() {
  vec3 p = aPosition + (aMeta.y > 0.5 ? uSnap : vec3(0.0));
  vec4 view = modelViewMatrix * vec4(p, 1.0);
  if (view.z > -0.15) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
  vec2 s = toScreen(projectionMatrix * view);
  vec4 prevClip = uPrevViewProjection * vec4(p, 1.0);
  vec2 motion = prevClip.w > 0.1 ? s - toScreen(prevClip) : vec2(0.0);
  float ml = length(motion);
  float maxStreak = 260.0 * uPixelRatio;
  if (ml > maxStreak) { motion *= maxStreak / ml; ml = maxStreak; }
  vec2 e1 = ml > 0.5 ? motion / ml : vec2(1.0, 0.0);
  vec2 e2 = vec2(-e1.y, e1.x);
  float depth = -view.z;
  float base = aLook.x * uPixelRatio;
  float blur = blurOf(depth);
  float size = min(base + blur, 40.0 * uPixelRatio);
  float halfSize = size * 0.5 + uPixelRatio;
  float streak = ml > 0.5 ? ml : 0.0;
  // The quad runs back along the motion so a fast dot becomes a streak.
  float along = position.x > 0.0 ? halfSize : -halfSize - streak;
  float estimate = aLook.y * max(0.03, pow(base / size, 0.72)) * exp(-0.021 * depth) * armFade(aMeta.x) * mix(1.0, 1.8, uVivid);
  if (estimate < CULL_BELOW) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
  gl_Position = fromScreen(s + e1 * along + e2 * position.y * halfSize);
  vLocal = vec2(along + streak * 0.5, position.y * halfSize);
  vBox = vec2(size * 0.5 + streak * 0.5, size * 0.5);
  float wave;
  float shown = revealFactor(aPosition, wave);
  float energy = max(0.03, pow(base / size, 0.72)) / sqrt(1.0 + streak / size);
  vBright = aLook.y * energy * exp(-0.021 * depth) * armFade(aMeta.x) * shown * mix(1.0, 0.75, uCalm)
    * mix(1.0, 1.4, uVivid) * (0.7 + 0.6 * pulseAt(aLook.w * 40.0, aLook.w)) + wave * shown;
  vTint = aLook.z;
  vBlur = clamp(blur / max(base, 1.0), 0.0, 1.0);
}
`;

export const DOT_FRAGMENT = /* glsl */ `
${COMMON}
${QUIET}
${DOT_VARYINGS}

void main() {
  float radius = 0.12 * vBox.y;
  vec2 q = abs(vLocal) - (vBox - radius);
  float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
  float edge = max(0.75 * uPixelRatio, vBlur * vBox.y * 0.6);
  float inside = 1.0 - smoothstep(-edge, edge, dist);
  float rim = vBlur * 0.6 * (1.0 - smoothstep(0.0, edge * 2.0, abs(dist + edge)));
  vec3 colour = mix(tintColour(vTint), uWhite, 0.35);
  gl_FragColor = vec4(colour * vBright * (inside + rim) * quietFactor(uQuiet.y), 1.0);
}
`;

export const GLYPH_VERTEX = /* glsl */ `
${COMMON}
attribute vec3 aPosition;
attribute vec3 aDirection;
attribute vec4 aLook;   // intensity, tint, seed, glyph seed
attribute vec3 aMeta;   // corridor, extra, snap
varying vec2 vUv;
varying float vBright;
varying float vTint;
varying float vBias;

const float GLYPH_SIZE = 0.24;

void main() {
  if ((aMeta.y > 0.5 && uVivid < 0.01) || armFade(aMeta.x) < 0.01 || (uReveal < 1e5 && length(aPosition) > uReveal + 8.0)) {
    gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
    return;
  }
  vec3 p = aPosition + (aMeta.z > 0.5 ? uSnap : vec3(0.0));
  vec4 view = modelViewMatrix * vec4(p, 1.0);
  if (view.z > -0.3) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
  vec4 ahead = modelViewMatrix * vec4(p + aDirection * GLYPH_SIZE, 1.0);
  if (ahead.z > -0.15) ahead = view + vec4(GLYPH_SIZE, 0.0, 0.0, 0.0);
  vec2 s = toScreen(projectionMatrix * view);
  vec2 sAhead = toScreen(projectionMatrix * ahead);
  vec2 t = sAhead - s;
  float len = length(t);
  // Keep the character upright-ish: read along the string, never upside down.
  t = len > 1e-3 ? t / len : vec2(1.0, 0.0);
  if (t.x < 0.0) t = -t;
  vec2 n = vec2(-t.y, t.x);
  float depth = -view.z;
  float apparent = GLYPH_SIZE * projectionMatrix[1][1] * 0.5 * uViewport.y / depth;
  float blur = blurOf(depth);
  float size = apparent + blur;
  float extraShown = aMeta.y > 0.5 ? uVivid : 1.0;
  float estimate = aLook.x * max(0.03, pow(apparent / max(size, 0.01), 0.72)) * exp(-0.021 * depth) * armFade(aMeta.x) * extraShown * 1.85;
  if (estimate < CULL_BELOW * 2.0) { gl_Position = vec4(2.0, 2.0, 2.0, 1.0); return; }
  gl_Position = fromScreen(s + (t * position.x + n * position.y) * size * 0.5);

  bool changing = fract(aLook.z * 3.1) < 0.33;
  float pick = aLook.w + (changing ? floor(uTime * (0.4 + fract(aLook.z * 17.0) * 1.6)) * 0.618034 : 0.0);
  float cell = floor(fract(pick) * 62.0);
  vec2 cellOrigin = vec2(mod(cell, 8.0), 7.0 - floor(cell / 8.0)) / 8.0;
  vUv = cellOrigin + (position.xy * 0.5 + 0.5) / 8.0;
  float wave;
  float shown = revealFactor(aPosition, wave);
  float pulse = pulseAt(dot(p, aDirection), aLook.x * 43.0);
  float energy = max(0.03, pow(apparent / max(size, 0.01), 0.72));
  vBright = aLook.x * energy * exp(-0.021 * depth) * armFade(aMeta.x) * extraShown * shown
    * (0.25 + 1.6 * pulse) * mix(1.0, 0.6, uCalm) * mix(1.0, 1.3, uVivid) + wave * shown * 0.5;
  vTint = aLook.y;
  vBias = log2(1.0 + blur / max(apparent, 0.5) * 4.0);
}
`;

export const GLYPH_FRAGMENT = /* glsl */ `
${COMMON}
${QUIET}
uniform sampler2D uAtlas;
varying vec2 vUv;
varying float vBright;
varying float vTint;
varying float vBias;

void main() {
  float ink = texture(uAtlas, vUv, vBias).a;
  vec3 colour = mix(tintColour(vTint), uWhite, 0.4);
  gl_FragColor = vec4(colour * ink * vBright * quietFactor(uQuiet.z), 1.0);
}
`;

/** A quad covering the screen; vNdc runs from −1 to 1. */
export const FULL_SCREEN_VERTEX = /* glsl */ `
varying vec2 vNdc;
void main() {
  vNdc = position.xy;
  gl_Position = vec4(position.xy, 0.0, 1.0);
}
`;

export const BACKDROP_FRAGMENT = /* glsl */ `
uniform vec3 uDeep;
uniform vec3 uGlow;
uniform vec2 uGlowCentre;
uniform float uAspect;
varying vec2 vNdc;
void main() {
  vec2 d = (vNdc - uGlowCentre) * vec2(uAspect, 1.0) * 0.5;
  vec3 colour = uDeep + uGlow * exp(-5.5 * dot(d, d)) * 0.42;
  float vignette = 1.0 - 0.45 * smoothstep(0.55, 1.6, length(vNdc * vec2(1.0, 0.9)));
  gl_FragColor = vec4(colour * vignette, 1.0);
}
`;
