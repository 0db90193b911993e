import { act, renderHook, waitFor } from '@testing-library/react';
import { lectureEntries } from './lecture-rules';
import { useLecture } from './use-lecture';

const service = vi.hoisted(() => ({ getPaperStepAudioBlob: vi.fn() }));
vi.mock('../../foundation/api/client', () => ({ api: service }));

/** A stand-in for the one audio element: it plays whatever source it holds until paused or ended. */
class FakeAudio extends EventTarget {
  static made: FakeAudio[] = [];
  src = '';
  paused = true;
  playbackRate = 1;
  preservesPitch = false;
  currentTime = 0;
  duration = 10;
  constructor() {
    super();
    FakeAudio.made.push(this);
  }
  play() {
    this.paused = false;
    return Promise.resolve();
  }
  pause() {
    this.paused = true;
  }
  removeAttribute(name: string) {
    if (name === 'src') this.src = '';
  }
}

const sections = [{ title: 'A', presentation_steps: [{ speech_md: 'um' }, { speech_md: 'dois' }, { speech_md: 'três' }] }];
const entries = lectureEntries(sections);
let urls = 0;

beforeEach(() => {
  FakeAudio.made = [];
  vi.stubGlobal('Audio', FakeAudio);
  URL.createObjectURL = vi.fn(() => `blob:step-${++urls}`);
  URL.revokeObjectURL = vi.fn();
  service.getPaperStepAudioBlob.mockImplementation(async () => new Blob([new Uint8Array(4000)]));
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.clearAllMocks();
});

describe('the lecture voice', () => {
  it('stops the old step\'s audio when the next starts, without stopping the next, and moves on when it ends', async () => {
    const onFinished = vi.fn();
    const { rerender } = renderHook((position: number) =>
      useLecture({ paperId: 'p1', entries, sections, position, playing: true, speed: 1.25, onFinished }),
    { initialProps: 0 });
    await waitFor(() => expect(FakeAudio.made[0]?.paused).toBe(false));
    const audio = FakeAudio.made[0];
    const first = audio.src;

    // Forward to a step being fetched, then back to one already cached: the fastest possible takeover.
    for (const position of [1, 0, 1]) {
      rerender(position);
      await act(() => new Promise((resolve) => setTimeout(resolve, 20)));
      expect(audio.src).not.toBe('');
      expect(audio.paused).toBe(false);
    }
    expect(audio.src).not.toBe(first);
    expect(audio.playbackRate).toBe(1.25);
    expect(onFinished).not.toHaveBeenCalled();

    act(() => audio.dispatchEvent(new Event('ended')));
    await waitFor(() => expect(onFinished).toHaveBeenCalledWith(1));
    expect(onFinished).toHaveBeenCalledTimes(1);
  });
});
