import { afterEach, describe, expect, it } from 'vitest';
import { readingSeconds, speakToWav } from './speech-wav';

type WavFacts = { riffSize: number; dataSize: number; dataOffset: number; seconds: number };

function readWav(wav: Buffer): WavFacts {
  expect(wav.toString('latin1', 0, 4)).toBe('RIFF');
  expect(wav.toString('latin1', 8, 12)).toBe('WAVE');
  const byteRate = wav.readUInt32LE(28);
  let offset = 12;
  while (wav.toString('latin1', offset, offset + 4) !== 'data') offset += 8 + wav.readUInt32LE(offset + 4);
  const dataSize = wav.readUInt32LE(offset + 4);
  return { riffSize: wav.readUInt32LE(4), dataSize, dataOffset: offset + 8, seconds: dataSize / byteRate };
}

const originalPath = process.env.PATH;
afterEach(() => {
  process.env.PATH = originalPath;
});

describe('speakToWav', () => {
  it('gives a WAV whose sizes match its bytes, so players know its length', async () => {
    const wav = await speakToWav('A fotossíntese converte luz em energia química.');
    const facts = readWav(wav);
    expect(facts.riffSize).toBe(wav.length - 8);
    expect(facts.dataOffset + facts.dataSize).toBe(wav.length);
    expect(facts.seconds).toBeGreaterThan(0.5);
    expect(facts.seconds).toBeLessThan(15);
  });

  it('speaks text that looks like options instead of obeying it', async () => {
    const facts = readWav(await speakToWav('--version -w /tmp/owned.wav'));
    expect(facts.seconds).toBeGreaterThan(0.3);
  });

  it('falls back to a tone as long as the reading when the voice is missing', async () => {
    process.env.PATH = '/nonexistent';
    const text = Array.from({ length: 55 }, () => 'palavra').join(' ');
    const facts = readWav(await speakToWav(text, { wordsPerMinute: 110 }));
    expect(facts.seconds).toBeCloseTo(readingSeconds(text, 110), 1);
    expect(facts.seconds).toBeCloseTo(30, 0);
  });

  it('answers an empty text with a short tone', async () => {
    expect(readWav(await speakToWav('   ')).seconds).toBeCloseTo(0.5, 1);
  });
});
