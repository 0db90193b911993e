import { errorMessage } from '../errors/error-message';
import { dictationError, RECORDING_FAILED, RECORDING_UNSUPPORTED, type DictationError } from './dictation-errors';

export type DictationPhase = 'idle' | 'starting' | 'listening' | 'finishing' | 'transcribing';

export const ENGINE_ON_DEVICE = 'No dispositivo';
export const ENGINE_BROWSER = 'Reconhecimento do navegador';
export const ENGINE_WHISPER = 'Whisper';

const LANGUAGE = 'pt-BR';
const LISTEN_LIMIT_MS = 120_000;
const START_TIMEOUT_MS = 8_000;
const FORCE_END_MS = 2_500;
const RECORDING_LIMIT_MS = 119_000;
const RECORDING_MAX_BYTES = 12 * 1024 * 1024;
const SLICE_MS = 1_000;
const PREFERRED_FORMATS = ['audio/webm;codecs=opus', 'audio/mp4', 'audio/ogg;codecs=opus'];

/** The part of the platform's speech recognition this field uses. */
export interface Recognition {
  lang: string;
  interimResults: boolean;
  continuous: boolean;
  processLocally?: boolean;
  onstart: (() => void) | null;
  onresult: ((event: { results: ArrayLike<ArrayLike<{ transcript: string }>> }) => void) | null;
  onerror: ((event: { error: string }) => void) | null;
  onend: (() => void) | null;
  start(): void;
  stop(): void;
  abort(): void;
}

export interface RecognitionConstructor {
  new (): Recognition;
  /** Newer platforms tell whether a language can be recognised on the device. */
  available?: (options: { langs: string[]; processLocally: boolean }) => Promise<string>;
}

export interface Recorder {
  readonly mimeType: string;
  ondataavailable: ((event: { data: Blob }) => void) | null;
  onstop: (() => void) | null;
  onerror: (() => void) | null;
  start(timeslice: number): void;
  stop(): void;
  readonly state: string;
}

export interface RecorderConstructor {
  new (stream: MediaStream, options?: { mimeType?: string }): Recorder;
  isTypeSupported(type: string): boolean;
}

export interface DictationPlatform {
  readonly recognition: RecognitionConstructor | null;
  readonly getMicrophone: (() => Promise<MediaStream>) | null;
  readonly recorder: RecorderConstructor | null;
  readonly transcribe: (audio: Blob, signal: AbortSignal) => Promise<{ text?: unknown }>;
}

export interface DictationListener {
  update(phase: DictationPhase, engine: string, partial: string): void;
  result(text: string): void;
  failed(error: DictationError): void;
}

export interface DictationSession {
  /** Ends listening and delivers what was heard. */
  stop(): void;
  /** Ends the session without delivering anything. */
  cancel(): void;
}

/** Only one dictation runs in the window; starting another cancels it. */
let current: DictationSession | null = null;

export function startDictation(
  listener: DictationListener,
  platform: DictationPlatform,
  options: { recordingMode: boolean },
): DictationSession {
  current?.cancel();
  let live = true;
  let stopHook = () => {};
  let cancelHook = () => {};
  const timers = new Set<ReturnType<typeof setTimeout>>();
  const later = (ms: number, action: () => void) => {
    const id = setTimeout(() => {
      timers.delete(id);
      if (live) action();
    }, ms);
    timers.add(id);
    return id;
  };
  const finish = () => {
    live = false;
    for (const id of timers) clearTimeout(id);
    timers.clear();
    if (current === session) current = null;
  };
  const deliver = (text: string) => {
    if (!live) return;
    finish();
    const trimmed = text.trim();
    if (trimmed) listener.result(trimmed);
    listener.update('idle', '', '');
  };
  const fail = (error: DictationError) => {
    if (!live) return;
    finish();
    listener.update('idle', '', '');
    listener.failed(error);
  };
  const session: DictationSession = {
    stop: () => live && stopHook(),
    cancel: () => {
      if (!live) return;
      finish();
      cancelHook();
      listener.update('idle', '', '');
    },
  };
  current = session;
  const report = (phase: DictationPhase, engine: string, partial = '') => {
    if (live) listener.update(phase, engine, partial);
  };
  report('starting', '');

  // A platform that throws while starting (recognition already running, a recorder that will not
  // start) must not leave the field waiting or the microphone open.
  const startFailed = (error: DictationError) => () => {
    cancelHook();
    fail(error);
  };
  if (!options.recordingMode && platform.recognition) {
    recognise(platform.recognition).catch(startFailed(dictationError('start')));
  } else {
    record().catch(startFailed(dictationError('recorder', RECORDING_FAILED)));
  }
  return session;

  async function recognise(Ctor: RecognitionConstructor) {
    const rec = new Ctor();
    rec.lang = LANGUAGE;
    rec.interimResults = true;
    rec.continuous = true;
    let engine = ENGINE_BROWSER;
    try {
      if (Ctor.available && (await Ctor.available({ langs: [LANGUAGE], processLocally: true })) === 'available') {
        rec.processLocally = true;
        engine = ENGINE_ON_DEVICE;
      }
    } catch {
      // Unknown availability: the platform's service does the work.
    }
    if (!live) return;
    let partial = '';
    let started = false;
    const ended = () => deliver(partial);
    rec.onresult = (event) => {
      partial = Array.from(event.results, (result) => result[0]?.transcript ?? '').join(' ');
      report('listening', engine, partial);
    };
    rec.onstart = () => {
      started = true;
      clearTimeout(startTimer);
      report('listening', engine, partial);
      later(LISTEN_LIMIT_MS, () => stopHook());
    };
    rec.onend = ended;
    rec.onerror = (event) => {
      if (!live) return;
      if (partial.trim()) listener.result(partial.trim());
      rec.onend = null;
      rec.abort();
      fail(dictationError(event.error));
    };
    stopHook = () => {
      report('finishing', engine, partial);
      rec.stop();
      later(FORCE_END_MS, ended);
    };
    cancelHook = () => {
      rec.onend = rec.onresult = rec.onerror = rec.onstart = null;
      rec.abort();
    };
    rec.start();
    const startTimer = later(START_TIMEOUT_MS, () => {
      if (started) return;
      rec.onend = null;
      rec.abort();
      fail(dictationError('timeout'));
    });
  }

  async function record() {
    const Recorder = platform.recorder;
    if (!platform.getMicrophone || !Recorder) {
      fail(dictationError('unsupported', RECORDING_UNSUPPORTED));
      return;
    }
    let stream: MediaStream;
    try {
      stream = await platform.getMicrophone();
    } catch {
      fail(dictationError('permission'));
      return;
    }
    const release = () => stream.getTracks().forEach((track) => track.stop());
    if (!live) {
      release();
      return;
    }
    const mimeType = PREFERRED_FORMATS.find((type) => Recorder.isTypeSupported(type));
    let recorder: Recorder;
    try {
      recorder = new Recorder(stream, mimeType ? { mimeType } : undefined);
    } catch {
      release();
      fail(dictationError('recorder', RECORDING_FAILED));
      return;
    }
    const chunks: Blob[] = [];
    let size = 0;
    const aborter = new AbortController();
    recorder.ondataavailable = (event) => {
      if (!event.data || event.data.size === 0) return;
      chunks.push(event.data);
      size += event.data.size;
      if (size > RECORDING_MAX_BYTES) stopHook();
    };
    recorder.onerror = () => {
      release();
      fail(dictationError('recorder', RECORDING_FAILED));
    };
    recorder.onstop = () => {
      if (!live) return;
      const audio = new Blob(chunks, { type: mimeType ?? recorder.mimeType ?? '' });
      platform.transcribe(audio, aborter.signal).then(
        (response) => deliver(typeof response?.text === 'string' ? response.text : ''),
        (error: unknown) => {
          const status = (error as { status?: unknown })?.status;
          // A request from before a session change never happened: end quietly.
          if (status === 499) deliver('');
          else fail(dictationError('transcription', errorMessage(error)));
        },
      );
    };
    let stopping = false;
    stopHook = () => {
      if (stopping) return;
      stopping = true;
      report('transcribing', ENGINE_WHISPER);
      if (recorder.state !== 'inactive') recorder.stop();
      release();
    };
    cancelHook = () => {
      aborter.abort();
      recorder.ondataavailable = recorder.onstop = recorder.onerror = null;
      if (recorder.state !== 'inactive') recorder.stop();
      release();
    };
    recorder.start(SLICE_MS);
    report('listening', ENGINE_WHISPER);
    later(RECORDING_LIMIT_MS, () => stopHook());
  }
}
