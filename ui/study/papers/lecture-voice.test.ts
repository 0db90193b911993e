import { describe, expect, it } from 'vitest';
import { voiceStep, type VoiceOutlets } from './lecture-voice';

const blob = (size: number) => new Blob([new Uint8Array(size)]);

function outlets(setup: { audio: Blob | null | 'fails'; plays: 'ended' | 'unstarted'; speech: 'ended' | 'unavailable' }) {
  const used: string[] = [];
  const waits: number[] = [];
  const voice: VoiceOutlets = {
    audio: async () => {
      if (setup.audio === 'fails') throw new Error('rede');
      return setup.audio;
    },
    play: async () => {
      used.push('play');
      return setup.plays;
    },
    speak: async () => {
      used.push('speak');
      return setup.speech;
    },
    wait: async (ms) => {
      used.push('wait');
      waits.push(ms);
    },
  };
  return { voice, used, waits };
}

describe('voicing a lecture step', () => {
  it.each([
    ['audio plays', { audio: blob(4000), plays: 'ended', speech: 'ended' }, 'Texto', 'audio', ['play']],
    ['audio too small: speech', { audio: blob(100), plays: 'ended', speech: 'ended' }, 'Texto', 'speech', ['speak']],
    ['audio fetch fails: speech', { audio: 'fails', plays: 'ended', speech: 'ended' }, 'Texto', 'speech', ['speak']],
    ['playback cannot start: speech', { audio: blob(4000), plays: 'unstarted', speech: 'ended' }, 'Texto', 'speech', ['play', 'speak']],
    ['no audio, no synthesis: timer', { audio: null, plays: 'ended', speech: 'unavailable' }, 'Texto', 'timer', ['speak', 'wait']],
    ['no audio, empty text: timer', { audio: null, plays: 'ended', speech: 'ended' }, '', 'timer', ['wait']],
  ] as const)('%s', async (_case, setup, text, result, used) => {
    const probe = outlets(setup);
    expect(await voiceStep(probe.voice, text, 1, new AbortController().signal)).toBe(result);
    expect(probe.used).toEqual(used);
  });

  it('waits 7.5 s at speed 1 and 5 s at speed 1.5 when nothing can speak', async () => {
    const probe = outlets({ audio: null, plays: 'ended', speech: 'unavailable' });
    await voiceStep(probe.voice, 'x', 1, new AbortController().signal);
    await voiceStep(probe.voice, 'x', 1.5, new AbortController().signal);
    expect(probe.waits).toEqual([7500, 5000]);
  });

  it('stops after the audio arrives late for a step that was left', async () => {
    const controller = new AbortController();
    const probe = outlets({ audio: blob(4000), plays: 'ended', speech: 'ended' });
    const late = { ...probe.voice, audio: async () => (controller.abort(), blob(4000)) };
    expect(await voiceStep(late, 'x', 1, controller.signal)).toBe('cancelled');
    expect(probe.used).toEqual([]);
  });
});
