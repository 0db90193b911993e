import { encodeGif } from '../../media/gif-animation';
import { encodePng } from '../../media/png-image';
import { readingSeconds, speakToWav } from '../../media/speech-wav';
import type { TutorPlan } from './tutor-writer';

export type MediaKind = 'audio' | 'video' | 'gif' | 'captions' | 'poster';
export type MediaFile = { name: string; kind: MediaKind; contentType: string; bytes: Buffer };

const WORDS_PER_MINUTE = 165;
const WIDTH = 160;
const HEIGHT = 100;
const FRAMES = 12;
// Background, grid, curve, moving point: the dark study palette.
const PALETTE: [number, number, number][] = [
  [22, 24, 38],
  [44, 47, 66],
  [145, 132, 217],
  [238, 199, 94],
];

/** The answer as it would be read aloud: no Markdown or TeX marks. */
export function spokenText(answer: string): string {
  return answer
    .replace(/\$+/g, '')
    .replace(/\\cdot/g, ' vezes ')
    .replace(/[#*_`]/g, '')
    .replace(/\s+/g, ' ')
    .trim();
}

const stamp = (seconds: number) => {
  const ms = Math.round(seconds * 1000);
  const pad = (value: number, size = 2) => String(value).padStart(size, '0');
  return `${pad(Math.floor(ms / 3_600_000))}:${pad(Math.floor(ms / 60_000) % 60)}:${pad(Math.floor(ms / 1000) % 60)}.${pad(ms % 1000, 3)}`;
};

/** WebVTT cues, one sentence each, timed at reading speed. */
export function captionsFor(text: string): string {
  const sentences = spokenText(text).match(/[^.!?:]+[.!?:]?/g)?.map((s) => s.trim()).filter(Boolean) ?? [];
  let at = 0;
  const cues = sentences.map((sentence, index) => {
    const end = at + readingSeconds(sentence, WORDS_PER_MINUTE);
    // A cue's text may not hold "-->", which would read as a timing line.
    const cue = `${index + 1}\n${stamp(at)} --> ${stamp(end)}\n${sentence.replace(/-->/g, '→')}`;
    at = end;
    return cue;
  });
  return `WEBVTT\n\n${cues.join('\n\n')}\n`;
}

/** A point running along an arch over a faint grid: the animation's frames as palette indices. */
function animationFrames(): Uint8Array[] {
  const curveY = (x: number) => Math.round(HEIGHT - 12 - (1 - ((x - WIDTH / 2) / (WIDTH / 2)) ** 2) * (HEIGHT - 30));
  const base = new Uint8Array(WIDTH * HEIGHT);
  for (let y = 0; y < HEIGHT; y += 1) {
    for (let x = 0; x < WIDTH; x += 1) if (x % 20 === 0 || y % 20 === 0) base[y * WIDTH + x] = 1;
  }
  for (let x = 0; x < WIDTH; x += 1) {
    const y = curveY(x);
    for (let dy = 0; dy < 2; dy += 1) if (y + dy >= 0 && y + dy < HEIGHT) base[(y + dy) * WIDTH + x] = 2;
  }
  return Array.from({ length: FRAMES }, (_, frame) => {
    const indices = base.slice();
    const cx = Math.round(10 + (frame / (FRAMES - 1)) * (WIDTH - 20));
    const cy = curveY(cx);
    for (let y = cy - 4; y <= cy + 4; y += 1) {
      for (let x = cx - 4; x <= cx + 4; x += 1) {
        if (x >= 0 && x < WIDTH && y >= 0 && y < HEIGHT && (x - cx) ** 2 + (y - cy) ** 2 <= 16) indices[y * WIDTH + x] = 3;
      }
    }
    return indices;
  });
}

function posterPng(indices: Uint8Array): Buffer {
  const pixels = new Uint8Array(indices.length * 4);
  indices.forEach((index, i) => {
    pixels.set([...PALETTE[index], 255], i * 4);
  });
  return encodePng({ width: WIDTH, height: HEIGHT, pixels });
}

/** The media files of a finished answer, in the formats the players expect. */
export async function makeMedia(plan: TutorPlan, answer: string): Promise<MediaFile[]> {
  const captions: MediaFile = { name: 'legendas.vtt', kind: 'captions', contentType: 'text/vtt; charset=utf-8', bytes: Buffer.from(captionsFor(answer), 'utf8') };
  if (plan.format === 'audio') {
    const wav = await speakToWav(spokenText(answer), { wordsPerMinute: WORDS_PER_MINUTE });
    return [{ name: 'explicacao.wav', kind: 'audio', contentType: 'audio/wav', bytes: wav }, captions];
  }
  if (plan.format === 'gif') {
    const frames = animationFrames();
    const files: MediaFile[] = [
      {
        name: 'animacao.gif',
        kind: 'gif',
        contentType: 'image/gif',
        bytes: encodeGif({ width: WIDTH, height: HEIGHT, palette: PALETTE, frames: frames.map((indices) => ({ indices, delayCs: 12 })) }),
      },
      { name: 'animacao-poster.png', kind: 'poster', contentType: 'image/png', bytes: posterPng(frames[0]) },
    ];
    return plan.videoStandIn ? [...files, captions] : files;
  }
  return [];
}
