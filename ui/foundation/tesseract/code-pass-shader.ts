// The dive's code pass: the rendered scene redrawn as characters, with falling code,
// the plunge zoom, the tunnel of code columns and the compile back to the image.

export const CODE_PASS_FRAGMENT = /* glsl */ `
uniform sampler2D uScene;
uniform sampler2D uAtlas;
uniform vec2 uViewport;
uniform float uTime;
uniform float uCellPx;
uniform float uConvert;   // 0 image … 1 characters
uniform float uScramble;
uniform float uRain;
uniform float uZoom;
uniform float uTunnel;
uniform float uOpening;   // radius of the bright opening, in screen heights
uniform float uCompile;   // -1 when not compiling, else 0..1
uniform vec4 uPanel;      // panel rectangle in px (x, y from top, width, height); width 0 = none
uniform float uPanelTime; // seconds since the panel started to fall
uniform vec3 uAccent;
uniform vec3 uWhite;
varying vec2 vNdc;

float hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }

float glyphInk(float index, vec2 local) {
  float cell = clamp(floor(index), 0.0, 63.0);
  vec2 origin = vec2(mod(cell, 8.0), 7.0 - floor(cell / 8.0)) / 8.0;
  return texture(uAtlas, origin + clamp(local, 0.04, 0.96) / 8.0).a;
}

vec3 rainLayer(vec2 frag, float cellPx, float speedScale) {
  vec2 cell = floor(frag / cellPx);
  vec2 local = fract(frag / cellPx);
  float column = hash(vec2(cell.x, cellPx));
  float speed = (0.25 + column * 0.9) * speedScale;
  float rows = uViewport.y / cellPx;
  float head = fract(uTime * speed + column * 7.0) * (rows + 20.0);
  float behind = head - (rows - cell.y);
  if (behind < 0.0 || behind > 18.0) return vec3(0.0);
  float fade = exp(-behind * 0.22);
  float index = floor(hash(cell + floor(uTime * 9.0 * (0.3 + column))) * 62.0);
  bool tessera = behind < 1.0 && column > 0.8;
  float ink = glyphInk(tessera ? 63.0 : index, local);
  vec3 colour = behind < 1.0 ? uWhite : uAccent;
  return colour * ink * fade;
}

void main() {
  vec2 frag = (vNdc * 0.5 + 0.5) * uViewport;
  vec2 centre = 0.5 * uViewport;
  vec2 zoomed = centre + (frag - centre) / uZoom;
  vec2 cell = floor(zoomed / uCellPx);
  vec2 local = fract(zoomed / uCellPx);
  vec2 cellCentre = (cell + 0.5) * uCellPx / uViewport;
  vec3 image = texture(uScene, zoomed / uViewport).rgb;
  vec3 sampled = texture(uScene, cellCentre).rgb;
  float bright = clamp(dot(sampled, vec3(0.3, 0.5, 0.2)) * 4.5, 0.0, 1.0);
  float scramble = uScramble * hash(cell + floor(uTime * 12.0));
  float index = floor(clamp(bright + scramble * 0.4, 0.0, 0.999) * 62.0);
  vec3 characters = mix(uAccent, uWhite, bright) * glyphInk(index, local) * bright * 1.6;

  float convert = uConvert;
  float flash = 0.0;
  if (uCompile >= 0.0) {
    float dist = length((cell + 0.5) * uCellPx - centre) / length(centre);
    float at = dist * 0.85;
    convert = uCompile > at ? 0.0 : 1.0;
    flash = exp(-pow((uCompile - at) * 30.0, 2.0));
  }
  vec3 colour = mix(image, characters, convert);
  colour += uWhite * glyphInk(63.0, local) * flash * 0.8;

  float rain = uRain;
  colour += rain * (rainLayer(frag, uCellPx, 1.0) * 0.7 + rainLayer(frag, uCellPx * 0.64, 1.6) * 0.45);

  if (uTunnel > 0.0) {
    vec2 p = frag - centre;
    float angle = atan(p.y, p.x) / 6.2831853 + 0.5;
    float column = floor(angle * 84.0);
    float radius = length(p) / uCellPx;
    float ring = floor(radius - uTime * (6.0 + hash(vec2(column, 3.0)) * 10.0));
    float lit = step(0.55, hash(vec2(column, ring)));
    vec2 tunnelLocal = vec2(fract(angle * 84.0), fract(radius));
    float ink = glyphInk(floor(hash(vec2(column, ring + 1.0)) * 62.0), tunnelLocal);
    colour += uAccent * ink * lit * uTunnel * smoothstep(0.0, 6.0, radius) * 0.9;
  }
  if (uOpening > 0.0) {
    float r = length(frag - centre) / uViewport.y;
    colour += uWhite * smoothstep(uOpening, uOpening * 0.6, r) * 0.35 * (1.0 - clamp(uOpening, 0.0, 1.0));
  }
  if (uPanel.z > 0.0) {
    vec2 top = vec2(frag.x, uViewport.y - frag.y);
    float column = floor((top.x - uPanel.x) / uCellPx);
    if (column >= 0.0 && top.x < uPanel.x + uPanel.z) {
      float gravity = mix(2400.0, 5400.0, hash(vec2(column, 1.0))) * uViewport.y / 900.0;
      float start = hash(vec2(column, 2.0)) * 0.35;
      float fall = max(0.0, uPanelTime - start);
      float y0 = top.y - 0.5 * gravity * fall * fall;
      float scan = uPanel.y + uPanel.w * min(1.0, uPanelTime / 0.7);
      if (y0 > uPanel.y && y0 < uPanel.y + uPanel.w && y0 < scan) {
        vec2 panelCell = vec2(column, floor((y0 - uPanel.y) / uCellPx));
        float ink = glyphInk(floor(hash(panelCell + floor(uTime * 6.0)) * 62.0), fract(vec2(top.x - uPanel.x, y0 - uPanel.y) / uCellPx));
        colour += mix(uAccent, uWhite, 0.4) * ink;
      }
      if (abs(top.y - scan) < 1.5 && top.y >= uPanel.y && uPanelTime < 0.7) colour += uWhite * 0.8;
    }
  }
  gl_FragColor = vec4(colour, 1.0);
}
`;
