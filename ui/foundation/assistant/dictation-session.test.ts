import { MICROPHONE_REFUSED, RECOGNITION_STOPPED, RECORDING_FAILED, RECORDING_UNSUPPORTED } from './dictation-errors';
import { FakeRecognition, FakeRecorder, fakeMicrophone, fakePlatform } from './dictation-fakes';
import { insertDictation } from './dictation-insert';
import { startDictation, type DictationListener, type DictationPlatform } from './dictation-session';

function listen() {
  const log: string[] = [];
  const listener: DictationListener = {
    update: (phase, engine, partial) => log.push([phase, engine, partial].filter(Boolean).join(' | ')),
    result: (text) => log.push(`result: ${text}`),
    failed: (error) => log.push(`failed ${error.code}: ${error.message}`),
  };
  return { log, listener };
}

const flush = () => vi.advanceTimersByTimeAsync(0);

describe('dictation session', () => {
  beforeEach(() => {
    vi.useFakeTimers();
    FakeRecognition.availability = null;
  });
  afterEach(() => vi.useRealTimers());

  async function recognising(platform: DictationPlatform = fakePlatform()) {
    const { log, listener } = listen();
    const session = startDictation(listener, platform, { recordingMode: false });
    await flush();
    const rec = FakeRecognition.instances.at(-1)!;
    return { log, session, rec };
  }

  it('recognises pt-BR with interim results and delivers what was heard when stopped', async () => {
    const { log, session, rec } = await recognising();
    expect([rec.lang, rec.interimResults, rec.continuous, rec.processLocally]).toEqual(['pt-BR', true, true, undefined]);
    rec.onstart?.();
    rec.hear('olá', 'mundo');
    session.stop();
    rec.onend?.();
    expect(log).toEqual([
      'starting',
      'listening | Reconhecimento do navegador',
      'listening | Reconhecimento do navegador | olá mundo',
      'finishing | Reconhecimento do navegador | olá mundo',
      'result: olá mundo',
      'idle',
    ]);
    expect(rec.calls).toEqual(['start', 'stop']);
  });

  it('processes on the device when the platform says pt-BR is available there', async () => {
    FakeRecognition.availability = 'available';
    const { log, rec } = await recognising();
    rec.onstart?.();
    expect(rec.processLocally).toBe(true);
    expect(log.at(-1)).toBe('listening | No dispositivo');
  });

  it.each([
    { name: 'forces the end 2.5 s after a stop', act: (s: { stop(): void }) => s.stop(), wait: 2500 },
    { name: 'stops by itself after 120 s of listening', act: () => undefined, wait: 120_000 + 2500 },
  ])('$name', async ({ act, wait }) => {
    const { log, session, rec } = await recognising();
    rec.onstart?.();
    rec.hear('oi');
    act(session);
    await vi.advanceTimersByTimeAsync(wait - 1);
    expect(log).not.toContain('result: oi');
    await vi.advanceTimersByTimeAsync(1);
    expect(log.slice(-2)).toEqual(['result: oi', 'idle']);
  });

  it('fails with "timeout" when recognition has not started within 8 s', async () => {
    const { log, rec } = await recognising();
    await vi.advanceTimersByTimeAsync(8000);
    expect(rec.calls).toEqual(['start', 'abort']);
    expect(log.slice(-2)).toEqual(['idle', `failed timeout: ${RECOGNITION_STOPPED}`]);
  });

  it.each([
    { code: 'not-allowed', message: MICROPHONE_REFUSED },
    { code: 'service-not-allowed', message: MICROPHONE_REFUSED },
    { code: 'network', message: RECOGNITION_STOPPED },
  ])('a recognition error $code keeps what was heard and fails', async ({ code, message }) => {
    const { log, rec } = await recognising();
    rec.onstart?.();
    rec.hear('quase lá');
    rec.onerror?.({ error: code });
    rec.onend?.(); // the platform's end after an error delivers nothing more
    expect(log.slice(-3)).toEqual(['result: quase lá', 'idle', `failed ${code}: ${message}`]);
  });

  it('delivers nothing when nothing was heard', async () => {
    const { log, session, rec } = await recognising();
    rec.onstart?.();
    session.stop();
    rec.onend?.();
    expect(log.filter((l) => l.startsWith('result') || l.startsWith('failed'))).toEqual([]);
  });

  it('a newer session cancels the previous one, whose later events are ignored', async () => {
    const first = await recognising();
    first.rec.onstart?.();
    first.rec.hear('primeiro');
    const second = await recognising();
    first.rec.onend?.();
    expect(first.rec.calls).toEqual(['start', 'abort']);
    expect(first.log.at(-1)).toBe('idle');
    expect(first.log.some((l) => l.startsWith('result'))).toBe(false);
    expect(second.log).toEqual(['starting']);
  });

  it.each([
    {
      name: 'recognition',
      recordingMode: false,
      recognition: class extends FakeRecognition {
        start(): void {
          throw new DOMException('recognition has already started', 'InvalidStateError');
        }
      },
      recorder: FakeRecorder,
      failure: `failed start: ${RECOGNITION_STOPPED}`,
    },
    {
      name: 'recorder',
      recordingMode: true,
      recognition: FakeRecognition,
      recorder: class extends FakeRecorder {
        start(): void {
          throw new DOMException('no audio', 'NotSupportedError');
        }
      },
      failure: `failed recorder: ${RECORDING_FAILED}`,
    },
  ])('ends the session with its error and frees the microphone when the $name fails to start', async ({ recordingMode, recognition, recorder, failure }) => {
    const mic = fakeMicrophone();
    const platform = fakePlatform({ recognition, recorder, getMicrophone: () => Promise.resolve(mic.stream) });
    const { log, listener } = listen();
    startDictation(listener, platform, { recordingMode });
    await flush();
    expect(log.slice(-2)).toEqual(['idle', failure]);
    expect(mic.track.stopped || !recordingMode).toBe(true);
    expect(FakeRecognition.instances.at(-1)?.calls.at(-1) ?? 'abort').toBe('abort');
  });

  describe('recording for transcription', () => {
    it('records in the first supported format in 1 s slices and transcribes the whole recording', async () => {
      const mic = fakeMicrophone();
      const sent: Blob[] = [];
      const platform = fakePlatform({
        getMicrophone: () => Promise.resolve(mic.stream),
        transcribe: (audio) => (sent.push(audio), Promise.resolve({ text: '  texto ditado ' })),
      });
      const { log, listener } = listen();
      const session = startDictation(listener, platform, { recordingMode: true });
      await flush();
      const recorder = FakeRecorder.instances[0];
      expect([recorder.mimeType, recorder.timeslice]).toEqual(['audio/ogg;codecs=opus', 1000]);
      recorder.push(3);
      recorder.push(4);
      session.stop();
      expect(mic.track.stopped).toBe(true);
      await flush();
      expect(sent[0].size).toBe(7);
      expect(sent[0].type).toBe('audio/ogg;codecs=opus');
      expect(log).toEqual(['starting', 'listening | Whisper', 'transcribing | Whisper', 'result: texto ditado', 'idle']);
    });

    it('records when the platform has no recognition, stopping at 12 MiB with what was recorded so far', async () => {
      const sent: Blob[] = [];
      const platform = fakePlatform({ recognition: null, transcribe: (audio) => (sent.push(audio), Promise.resolve({ text: 'ok' })) });
      const { log, listener } = listen();
      startDictation(listener, platform, { recordingMode: false });
      await flush();
      const recorder = FakeRecorder.instances[0];
      recorder.push(12 * 1024 * 1024);
      expect(recorder.state).toBe('recording');
      recorder.push(1);
      expect(recorder.state).toBe('inactive');
      await flush();
      expect(sent[0].size).toBe(12 * 1024 * 1024 + 1);
      expect(log.slice(-2)).toEqual(['result: ok', 'idle']);
    });

    it('stops by itself at 119 s', async () => {
      const { listener } = listen();
      startDictation(listener, fakePlatform(), { recordingMode: true });
      await flush();
      await vi.advanceTimersByTimeAsync(119_000);
      expect(FakeRecorder.instances[0].state).toBe('inactive');
    });

    it.each([
      { name: 'no recorder', platform: () => fakePlatform({ recorder: null }), failure: `failed unsupported: ${RECORDING_UNSUPPORTED}` },
      { name: 'microphone refused', platform: () => fakePlatform({ getMicrophone: () => Promise.reject(new Error('no')) }), failure: `failed permission: ${MICROPHONE_REFUSED}` },
      {
        name: 'transcription failed',
        platform: () => fakePlatform({ transcribe: () => Promise.reject(Object.assign(new Error('Falha no servidor'), { status: 500 })) }),
        failure: 'failed transcription: Falha no servidor',
        stop: true,
      },
    ])('fails when $name', async ({ platform, failure, stop }) => {
      const { log, listener } = listen();
      const session = startDictation(listener, platform(), { recordingMode: true });
      await flush();
      if (stop) session.stop();
      await flush();
      expect(log.slice(-2)).toEqual(['idle', failure]);
    });

    it('a recorder error releases the microphone and keeps the draft', async () => {
      const mic = fakeMicrophone();
      const { log, listener } = listen();
      startDictation(listener, fakePlatform({ getMicrophone: () => Promise.resolve(mic.stream) }), { recordingMode: true });
      await flush();
      FakeRecorder.instances[0].onerror?.();
      expect(mic.track.stopped).toBe(true);
      expect(log.at(-1)).toBe(`failed recorder: ${RECORDING_FAILED}`);
    });

    it('cancelling during transcription aborts the request and delivers nothing', async () => {
      let signal: AbortSignal | null = null;
      const platform = fakePlatform({
        transcribe: (_audio, s) => ((signal = s), new Promise(() => undefined)),
      });
      const { log, listener } = listen();
      const session = startDictation(listener, platform, { recordingMode: true });
      await flush();
      session.stop();
      await flush();
      session.cancel();
      expect(signal!.aborted).toBe(true);
      expect(log.at(-1)).toBe('idle');
    });
  });
});

describe('inserting dictated text', () => {
  it.each([
    { name: 'caret at the end of a word', value: 'Olá', sel: [3, 3], now: 'Olá', text: 'mundo', out: 'Olá mundo', caret: 9 },
    { name: 'after a space', value: 'Olá ', sel: [4, 4], now: 'Olá ', text: 'mundo', out: 'Olá mundo', caret: 9 },
    { name: 'two letters selected mid-word', value: 'abcdef', sel: [2, 4], now: 'abcdef', text: 'XY', out: 'ab XY ef', caret: 5 },
    { name: 'empty field', value: '', sel: [0, 0], now: '', text: 'oi', out: 'oi', caret: 2 },
    { name: 'typed meanwhile: goes at the end', value: 'abc', sel: [0, 0], now: 'abc def', text: 'oi', out: 'abc def oi', caret: 10 },
    { name: 'before a space', value: 'a b', sel: [1, 1], now: 'a b', text: 'x', out: 'a x b', caret: 3 },
  ])('$name', ({ value, sel, now, text, out, caret }) => {
    expect(insertDictation(now, { value, selection: { start: sel[0], end: sel[1] } }, text)).toEqual({ value: out, caret });
  });
});
