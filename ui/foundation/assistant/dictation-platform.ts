import { api } from '../api/client';
import type { DictationPlatform, RecognitionConstructor, RecorderConstructor } from './dictation-session';

/** The window's speech recognition, microphone and recorder, with the service's transcription. */
export function browserDictationPlatform(): DictationPlatform {
  const w = window as unknown as {
    SpeechRecognition?: RecognitionConstructor;
    webkitSpeechRecognition?: RecognitionConstructor;
    MediaRecorder?: RecorderConstructor;
  };
  const media = typeof navigator !== 'undefined' ? navigator.mediaDevices : undefined;
  return {
    recognition: w.SpeechRecognition ?? w.webkitSpeechRecognition ?? null,
    getMicrophone: media?.getUserMedia ? () => media.getUserMedia({ audio: true }) : null,
    recorder: w.MediaRecorder ?? null,
    transcribe: (audio, signal) => api.transcribeVoice<{ text?: unknown }>(audio, signal),
  };
}
