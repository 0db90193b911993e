import { useCallback, useEffect, useRef, useState } from 'react';
import type { ChatMessage } from './conversation-types';
import type { OpenCall } from './run-request';
import { fetchSpeech, SpeechRefused } from './speech-request';
import { readRate, readVoiceOn, stepRate, writeVoiceOn } from './voice-settings';

/**
 * Reading answers aloud: one message at a time, its audio fetched once and kept for the life of
 * the page, played at the chosen speed with the pitch kept. Failures never touch the conversation.
 */
export function useReadAloud(open: OpenCall) {
  const [voiceOn, setVoiceOnState] = useState(readVoiceOn);
  const [rate, setRate] = useState(readRate);
  const [playingId, setPlayingId] = useState<string | null>(null);
  const [refusal, setRefusal] = useState<string | null>(null);
  const audio = useRef<HTMLAudioElement | null>(null);
  const clips = useRef(new Map<string, Promise<string>>());
  const attempt = useRef(0);
  const rateRef = useRef(rate);
  rateRef.current = rate;

  const stop = useCallback(() => {
    attempt.current += 1;
    audio.current?.pause();
    setPlayingId(null);
  }, []);

  const play = useCallback(
    async (message: ChatMessage) => {
      stop();
      const mine = attempt.current;
      setPlayingId(message.id);
      let clip = clips.current.get(message.id);
      if (!clip) {
        clip = fetchSpeech(open, message.content).then((blob) => URL.createObjectURL(blob));
        clips.current.set(message.id, clip);
        // A failed request is asked again next time.
        clip.catch(() => clips.current.delete(message.id));
      }
      try {
        const url = await clip;
        if (attempt.current !== mine) return;
        const player = audio.current ?? (audio.current = new Audio());
        player.src = url;
        player.preservesPitch = true;
        player.playbackRate = rateRef.current;
        player.onended = () => attempt.current === mine && setPlayingId(null);
        await player.play();
      } catch (error) {
        if (attempt.current !== mine) return;
        setPlayingId(null);
        if (error instanceof SpeechRefused && (error.status === 402 || error.status === 403)) {
          setVoiceOnState(false);
          if (error.status === 403) {
            writeVoiceOn(false);
            setRefusal(error.message);
          }
        }
      }
    },
    [open, stop],
  );

  const toggle = useCallback((message: ChatMessage) => (playingId === message.id ? stop() : void play(message)), [play, playingId, stop]);

  const setVoiceOn = useCallback(
    (on: boolean) => {
      setVoiceOnState(on);
      writeVoiceOn(on);
      if (!on) stop();
    },
    [stop],
  );

  const changeRate = useCallback((direction: -1 | 1) => setRate((value) => stepRate(value, direction)), []);

  // A new speed applies to the message being read.
  useEffect(() => {
    if (audio.current) audio.current.playbackRate = rate;
  }, [rate]);

  useEffect(
    () => () => {
      attempt.current += 1;
      audio.current?.pause();
      for (const clip of clips.current.values()) clip.then(URL.revokeObjectURL, () => undefined);
    },
    [],
  );

  return { voiceOn, setVoiceOn, rate, changeRate, playingId, play, toggle, stop, refusal, dismissRefusal: () => setRefusal(null) };
}

export type ReadAloud = ReturnType<typeof useReadAloud>;
