import { inflateSync } from 'node:zlib';
import { describe, expect, it } from 'vitest';
import { encodeGif, lzwEncode } from './gif-animation';
import { encodePng } from './png-image';

/** A plain GIF LZW decoder, written from the format's rules, to read back what the encoder wrote. */
function lzwDecode(bytes: number[], minCodeSize: number): number[] {
  const clear = 1 << minCodeSize;
  const end = clear + 1;
  let width = minCodeSize + 1;
  let table: number[][] = [];
  const reset = () => {
    table = Array.from({ length: clear + 2 }, (_, i) => [i]);
    width = minCodeSize + 1;
  };
  reset();
  const out: number[] = [];
  let bit = 0;
  let previous: number[] | null = null;
  while (bit + width <= bytes.length * 8) {
    let code = 0;
    for (let i = 0; i < width; i += 1, bit += 1) code |= ((bytes[bit >> 3] >> (bit & 7)) & 1) << i;
    if (code === clear) {
      reset();
      previous = null;
      continue;
    }
    if (code === end) break;
    const entry: number[] = code < table.length ? table[code] : [...previous!, previous![0]];
    out.push(...entry);
    if (previous) table.push([...previous, entry[0]]);
    previous = entry;
    if (table.length === 1 << width && width < 12) width += 1;
  }
  return out;
}

const noise = (length: number, colours: number) => {
  let state = 7;
  return Uint8Array.from({ length }, () => {
    state = (state * 1103515245 + 12345) & 0x7fffffff;
    return state % colours;
  });
};

describe('GIF encoding', () => {
  it.each([
    ['a single index', Uint8Array.of(1), 2],
    ['a long run of one colour', new Uint8Array(5000).fill(3), 2],
    ['noise over 200 colours, past the 4096-code table', noise(120_000, 200), 8],
    ['noise over four colours', noise(9000, 4), 2],
  ])('reads back %s', (_name, indices, minCodeSize) => {
    expect(lzwDecode(lzwEncode(indices, minCodeSize), minCodeSize)).toEqual([...indices]);
  });

  it('writes a looping GIF89a with one image per frame and a closing trailer', () => {
    const frame = (value: number) => ({ indices: new Uint8Array(6).fill(value), delayCs: 10 });
    const gif = encodeGif({ width: 3, height: 2, palette: [[0, 0, 0], [255, 0, 0], [0, 255, 0]], frames: [frame(0), frame(1), frame(2)] });
    expect(gif.subarray(0, 6).toString('ascii')).toBe('GIF89a');
    expect([gif.readUInt16LE(6), gif.readUInt16LE(8)]).toEqual([3, 2]);
    expect(gif.includes(Buffer.from('NETSCAPE2.0'))).toBe(true);
    expect(gif.filter((byte, i) => byte === 0x2c && gif[i - 1] === 0 && gif[i - 7] === 0xf9).length).toBe(3);
    expect(gif.at(-1)).toBe(0x3b);
    expect(() => encodeGif({ width: 3, height: 2, palette: [[0, 0, 0]], frames: [{ indices: new Uint8Array(5), delayCs: 1 }] })).toThrow();
  });
});

describe('PNG encoding', () => {
  it('stores every row behind its filter byte, with checked chunks', () => {
    const pixels = Uint8Array.from({ length: 3 * 2 * 4 }, (_, i) => i * 10);
    const png = encodePng({ width: 3, height: 2, pixels });
    expect(png.subarray(0, 8)).toEqual(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]));
    const idatAt = png.indexOf('IDAT');
    const raw = inflateSync(png.subarray(idatAt + 4, idatAt + 4 + png.readUInt32BE(idatAt - 4)));
    expect([...raw]).toEqual([0, ...pixels.subarray(0, 12), 0, ...pixels.subarray(12)]);
    expect(png.subarray(-8, -4).toString('ascii')).toBe('IEND');
    expect(() => encodePng({ width: 2, height: 2, pixels })).toThrow();
  });
});
