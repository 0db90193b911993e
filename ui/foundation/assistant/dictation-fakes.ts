import type { DictationPlatform, Recognition, Recorder } from './dictation-session';

/** Speech recognition stand-in the tests drive by hand. */
export class FakeRecognition implements Recognition {
  static instances: FakeRecognition[] = [];
  static availability: string | null = null;
  static available = (options: { langs: string[]; processLocally: boolean }) => {
    void options;
    return FakeRecognition.availability === null
      ? Promise.reject(new Error('unknown'))
      : Promise.resolve(FakeRecognition.availability);
  };
  lang = '';
  interimResults = false;
  continuous = false;
  processLocally?: boolean;
  onstart: Recognition['onstart'] = null;
  onresult: Recognition['onresult'] = null;
  onerror: Recognition['onerror'] = null;
  onend: Recognition['onend'] = null;
  calls: string[] = [];

  constructor() {
    FakeRecognition.instances.push(this);
  }
  start() { this.calls.push('start'); }
  stop() { this.calls.push('stop'); }
  abort() { this.calls.push('abort'); }
  hear(...phrases: string[]) {
    this.onresult?.({ results: phrases.map((transcript) => [{ transcript }]) });
  }
}

/** Recorder stand-in: chunks are pushed by the test; stop reports at once. */
export class FakeRecorder implements Recorder {
  static instances: FakeRecorder[] = [];
  static supported = ['audio/ogg;codecs=opus'];
  static isTypeSupported = (type: string) => FakeRecorder.supported.includes(type);
  state = 'inactive';
  readonly mimeType: string;
  ondataavailable: Recorder['ondataavailable'] = null;
  onstop: Recorder['onstop'] = null;
  onerror: Recorder['onerror'] = null;
  timeslice = 0;

  constructor(_stream: MediaStream, options?: { mimeType?: string }) {
    this.mimeType = options?.mimeType ?? 'audio/webm';
    FakeRecorder.instances.push(this);
  }
  start(timeslice: number) {
    this.state = 'recording';
    this.timeslice = timeslice;
  }
  stop() {
    this.state = 'inactive';
    this.onstop?.();
  }
  push(bytes: number) {
    this.ondataavailable?.({ data: new Blob([new Uint8Array(bytes)]) });
  }
}

export function fakeMicrophone() {
  const track = { stopped: false, stop() { this.stopped = true; } };
  const stream = { getTracks: () => [track] } as unknown as MediaStream;
  return { track, stream };
}

export function fakePlatform(overrides: Partial<DictationPlatform> = {}): DictationPlatform {
  FakeRecognition.instances = [];
  FakeRecorder.instances = [];
  const { stream } = fakeMicrophone();
  return {
    recognition: FakeRecognition,
    getMicrophone: () => Promise.resolve(stream),
    recorder: FakeRecorder,
    transcribe: () => Promise.resolve({ text: '' }),
    ...overrides,
  };
}
