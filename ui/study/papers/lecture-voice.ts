import { timedStepMs } from './lecture-rules';

/** The ways a step can be voiced, in the order they are tried. Each honours the abort signal. */
export interface VoiceOutlets {
  /** The step's audio (cached or fetched), or null. */
  audio(signal: AbortSignal): Promise<Blob | null>;
  /** Plays audio: 'unstarted' when playback could not begin, else resolves when it ends or fails. */
  play(audio: Blob, signal: AbortSignal): Promise<'ended' | 'unstarted'>;
  /** Speaks text with the web view's synthesis; 'unavailable' when there is none. */
  speak(text: string, signal: AbortSignal): Promise<'ended' | 'unavailable'>;
  /** Waits, reporting progress from 0 to 1. */
  wait(ms: number, signal: AbortSignal): Promise<void>;
}

export type VoiceResult = 'audio' | 'speech' | 'timer' | 'cancelled';

/** Smaller answers are error pages or empty files, not speech. */
export const MIN_AUDIO_BYTES = 128;

/**
 * Voices one lecture step: its audio; else speech synthesis of the text; else a timer, so the lecture
 * always advances. Resolves with what was used, or 'cancelled' once a newer step has taken over.
 */
export async function voiceStep(outlets: VoiceOutlets, text: string, speed: number, signal: AbortSignal): Promise<VoiceResult> {
  const audio = await outlets.audio(signal).catch(() => null);
  if (signal.aborted) return 'cancelled';
  if (audio && audio.size > MIN_AUDIO_BYTES) {
    const played = await outlets.play(audio, signal).catch(() => 'unstarted' as const);
    if (signal.aborted) return 'cancelled';
    if (played === 'ended') return 'audio';
  }
  if (text) {
    const spoken = await outlets.speak(text, signal).catch(() => 'unavailable' as const);
    if (signal.aborted) return 'cancelled';
    if (spoken === 'ended') return 'speech';
  }
  await outlets.wait(timedStepMs(speed), signal);
  return signal.aborted ? 'cancelled' : 'timer';
}
