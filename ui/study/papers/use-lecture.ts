import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { audioKey, cleanForSpeech, spokenEntryText, zoomAudioKey, type LectureEntry } from './lecture-rules';
import { MIN_AUDIO_BYTES, voiceStep, type VoiceOutlets } from './lecture-voice';
import type { PaperSection, ZoomRecord } from './paper-records';

interface LectureInput {
  paperId: string;
  entries: LectureEntry[];
  sections: PaperSection[];
  position: number;
  playing: boolean;
  speed: number;
  /** Moves to the entry after `position`, or stops past the last. */
  onFinished(position: number): void;
}

const aborted = (signal: AbortSignal) => new Promise<void>((resolve) => signal.addEventListener('abort', () => resolve(), { once: true }));

/** The browser side of the voice outlets: one audio element, the speech synthesis and a timer. */
function browserOutlets(
  audioElement: () => HTMLAudioElement,
  fetchAudio: (signal: AbortSignal) => Promise<Blob | null>,
  speed: number,
  setProgress: (value: number) => void,
  setLoading: (value: boolean) => void,
): VoiceOutlets {
  return {
    audio: fetchAudio,
    async play(blob, signal) {
      const audio = audioElement();
      const url = URL.createObjectURL(blob);
      // The element is shared: a step that has been left stops only its own audio, never the next step's.
      const release = () => {
        if (audio.src === url) {
          audio.pause();
          audio.removeAttribute('src');
        }
        URL.revokeObjectURL(url);
      };
      signal.addEventListener('abort', release, { once: true });
      audio.src = url;
      audio.playbackRate = speed;
      audio.preservesPitch = true;
      const onTime = () => audio.duration > 0 && setProgress(audio.currentTime / audio.duration);
      audio.addEventListener('timeupdate', onTime);
      try {
        try {
          await audio.play();
        } catch {
          return 'unstarted';
        }
        setLoading(false);
        await Promise.race([
          new Promise<void>((resolve) => {
            audio.addEventListener('ended', () => resolve(), { once: true });
            audio.addEventListener('error', () => resolve(), { once: true });
          }),
          aborted(signal),
        ]);
        return 'ended';
      } finally {
        audio.removeEventListener('timeupdate', onTime);
        signal.removeEventListener('abort', release);
        release();
      }
    },
    async speak(text, signal) {
      const synthesis = typeof window !== 'undefined' ? window.speechSynthesis : undefined;
      if (!synthesis || typeof SpeechSynthesisUtterance === 'undefined') return 'unavailable';
      synthesis.cancel();
      const utterance = new SpeechSynthesisUtterance(text);
      utterance.lang = 'pt-BR';
      utterance.rate = speed;
      setLoading(false);
      await Promise.race([
        new Promise<void>((resolve) => {
          utterance.onend = () => resolve();
          utterance.onerror = () => resolve();
          synthesis.speak(utterance);
        }),
        aborted(signal),
      ]);
      // A step that was left has its speech cancelled by the run's cleanup, before the next step speaks.
      return 'ended';
    },
    async wait(ms, signal) {
      setLoading(false);
      const started = Date.now();
      let timer: ReturnType<typeof setInterval> | undefined;
      await Promise.race([
        new Promise<void>((resolve) => {
          timer = setInterval(() => {
            const share = (Date.now() - started) / ms;
            setProgress(Math.min(1, share));
            if (share >= 1) resolve();
          }, 200);
        }),
        aborted(signal),
      ]);
      clearInterval(timer);
    },
  };
}

/**
 * The lecture's voice: one run per (paper, entry, speed) while playing. A newer run aborts the older
 * one, which stops its audio, speech and timer before anything of the new one starts.
 */
export function useLecture({ paperId, entries, sections, position, playing, speed, onFinished }: LectureInput) {
  const [loading, setLoading] = useState(false);
  const [progress, setProgress] = useState(0);
  const [zoomVoice, setZoomVoice] = useState<string | null>(null);
  const cache = useRef(new Map<string, Blob>());
  const audio = useRef<HTMLAudioElement | null>(null);
  const zoomRun = useRef<AbortController | null>(null);
  const finished = useRef(onFinished);
  finished.current = onFinished;
  const audioElement = () => (audio.current ??= new Audio());

  const cachedAudio = useCallback(
    async (key: string, fetch: (signal?: AbortSignal) => Promise<Blob>, signal?: AbortSignal): Promise<Blob | null> => {
      const known = cache.current.get(key);
      if (known) return known;
      const blob = await fetch(signal);
      if (!(blob instanceof Blob) || blob.size <= MIN_AUDIO_BYTES) return null;
      cache.current.set(key, blob);
      return blob;
    },
    [],
  );

  const entry = entries[position];
  const entryKey = entry ? audioKey(paperId, entry.section, entry.step) : '';

  useEffect(() => {
    if (!playing || !entry) return;
    const controller = new AbortController();
    const { signal } = controller;
    setLoading(true);
    setProgress(0.05);
    const next = entries[position + 1];
    if (next) {
      const key = audioKey(paperId, next.section, next.step);
      void cachedAudio(key, () => api.getPaperStepAudioBlob(paperId, { sectionIndex: next.section, stepIndex: next.step })).catch(() => null);
    }
    const fetchAudio = (abort: AbortSignal) =>
      cachedAudio(entryKey, (s) => api.getPaperStepAudioBlob(paperId, { sectionIndex: entry.section, stepIndex: entry.step }, s), abort);
    const outlets = browserOutlets(audioElement, fetchAudio, speed, setProgress, setLoading);
    void voiceStep(outlets, spokenEntryText(entry, sections[entry.section]), speed, signal).then((result) => {
      if (result !== 'cancelled') finished.current(position);
    });
    return () => {
      controller.abort();
      window.speechSynthesis?.cancel();
      setLoading(false);
      setProgress(0);
    };
    // One run per entry and speed; the entry's content is fixed by its key.
  }, [playing, paperId, entryKey, position, speed]);

  const stopZoomVoice = useCallback(() => {
    if (zoomRun.current) window.speechSynthesis?.cancel();
    zoomRun.current?.abort();
    zoomRun.current = null;
    setZoomVoice(null);
  }, []);

  /** Reads a zoom's answer aloud (its audio, else speech); a second call for the same zoom stops it. */
  const toggleZoomVoice = useCallback(
    (zoom: ZoomRecord) => {
      const same = zoomRun.current !== null && zoomVoice === zoom.id;
      stopZoomVoice();
      if (same) return;
      const controller = new AbortController();
      zoomRun.current = controller;
      setZoomVoice(zoom.id);
      const fetchAudio = (abort: AbortSignal) =>
        cachedAudio(zoomAudioKey(paperId, zoom.id), (s) => api.getPaperStepAudioBlob(paperId, { zoomId: zoom.id }, s), abort);
      const outlets = browserOutlets(audioElement, fetchAudio, speed, () => undefined, () => undefined);
      // A zoom's answer has no timer of its own: without audio or speech it simply ends.
      void voiceStep({ ...outlets, wait: async () => undefined }, cleanForSpeech(zoom.answer_md ?? ''), speed, controller.signal).then(() => {
        if (zoomRun.current === controller) {
          zoomRun.current = null;
          setZoomVoice(null);
        }
      });
    },
    [paperId, speed, zoomVoice, stopZoomVoice, cachedAudio],
  );

  useEffect(
    () => () => {
      zoomRun.current?.abort();
      audio.current?.pause();
      window.speechSynthesis?.cancel();
      cache.current.clear();
    },
    [],
  );

  return { loading: playing && loading, progress: playing ? progress : 0, zoomVoice, toggleZoomVoice, stopZoomVoice };
}
