import { spawn } from 'node:child_process';

export type SpeechOptions = { wordsPerMinute?: number };

const DEFAULT_WORDS_PER_MINUTE = 165;
// Long texts are spoken in parts by callers; one call never holds a voice for minutes.
const MAX_SPOKEN_CHARS = 6000;
const SPEAK_TIMEOUT_MS = 30_000;
const TONE_SAMPLE_RATE = 16_000;
const TONE_HZ = 440;
const TONE_AMPLITUDE = 0.08;

let espeakMissingLogged = false;

/**
 * A real WAV of the text read aloud in Brazilian Portuguese. Without espeak-ng (or when it fails)
 * the answer is a quiet tone as long as the text would take to read, so players still get audio
 * of a believable length.
 */
export async function speakToWav(text: string, options: SpeechOptions = {}): Promise<Buffer> {
  const wordsPerMinute = clampWordsPerMinute(options.wordsPerMinute);
  const spoken = text.replace(/\s+/g, ' ').trim().slice(0, MAX_SPOKEN_CHARS);
  if (spoken !== '') {
    const voiced = await runEspeak(spoken, wordsPerMinute);
    if (voiced) return voiced;
  }
  return toneWav(readingSeconds(spoken, wordsPerMinute));
}

function clampWordsPerMinute(value: number | undefined): number {
  if (value === undefined || !Number.isFinite(value)) return DEFAULT_WORDS_PER_MINUTE;
  return Math.round(Math.min(450, Math.max(80, value)));
}

export function readingSeconds(text: string, wordsPerMinute: number): number {
  const words = text.split(/\s+/).filter(Boolean).length;
  return Math.max(0.5, (words / wordsPerMinute) * 60);
}

// The text goes through standard input, never the argument list, so no text can become an option.
function runEspeak(text: string, wordsPerMinute: number): Promise<Buffer | null> {
  return new Promise((resolve) => {
    const child = spawn('espeak-ng', ['-v', 'pt-br', '-s', String(wordsPerMinute), '--stdout', '--stdin'], {
      stdio: ['pipe', 'pipe', 'ignore'],
      timeout: SPEAK_TIMEOUT_MS,
    });
    const chunks: Buffer[] = [];
    child.stdout.on('data', (chunk: Buffer) => chunks.push(chunk));
    child.on('error', (error: NodeJS.ErrnoException) => {
      if (error.code === 'ENOENT' && !espeakMissingLogged) {
        espeakMissingLogged = true;
        console.log('espeak-ng not found (install espeak-ng): spoken replies are a plain tone of the text\'s length');
      }
      resolve(null);
    });
    child.on('close', (code) => {
      const wav = Buffer.concat(chunks);
      resolve(code === 0 && isWav(wav) ? withKnownLengths(wav) : null);
    });
    child.stdin.on('error', () => undefined);
    child.stdin.end(text);
  });
}

const isWav = (bytes: Buffer) =>
  bytes.length > 44 && bytes.toString('latin1', 0, 4) === 'RIFF' && bytes.toString('latin1', 8, 12) === 'WAVE';

/**
 * espeak-ng writing to a pipe cannot seek back, so it leaves the RIFF and data sizes at their
 * streaming placeholders; players then misjudge the duration. Fill in the real sizes.
 */
function withKnownLengths(wav: Buffer): Buffer {
  const fixed = Buffer.from(wav);
  fixed.writeUInt32LE(fixed.length - 8, 4);
  let offset = 12;
  while (offset + 8 <= fixed.length) {
    const id = fixed.toString('latin1', offset, offset + 4);
    if (id === 'data') {
      fixed.writeUInt32LE(fixed.length - offset - 8, offset + 4);
      break;
    }
    offset += 8 + fixed.readUInt32LE(offset + 4);
  }
  return fixed;
}

/** A 16 kHz mono 16-bit sine with soft edges. */
export function toneWav(seconds: number): Buffer {
  const samples = Math.round(seconds * TONE_SAMPLE_RATE);
  const fade = Math.min(samples / 2, TONE_SAMPLE_RATE / 50);
  const wav = Buffer.alloc(44 + samples * 2);
  writeWavHeader(wav, samples * 2);
  for (let index = 0; index < samples; index += 1) {
    const edge = Math.min(1, index / fade, (samples - index) / fade);
    const value = Math.sin((2 * Math.PI * TONE_HZ * index) / TONE_SAMPLE_RATE) * TONE_AMPLITUDE * edge;
    wav.writeInt16LE(Math.round(value * 32767), 44 + index * 2);
  }
  return wav;
}

function writeWavHeader(wav: Buffer, dataBytes: number) {
  wav.write('RIFF', 0, 'latin1');
  wav.writeUInt32LE(36 + dataBytes, 4);
  wav.write('WAVEfmt ', 8, 'latin1');
  wav.writeUInt32LE(16, 16);
  wav.writeUInt16LE(1, 20); // PCM
  wav.writeUInt16LE(1, 22); // mono
  wav.writeUInt32LE(TONE_SAMPLE_RATE, 24);
  wav.writeUInt32LE(TONE_SAMPLE_RATE * 2, 28);
  wav.writeUInt16LE(2, 32);
  wav.writeUInt16LE(16, 34);
  wav.write('data', 36, 'latin1');
  wav.writeUInt32LE(dataBytes, 40);
}
