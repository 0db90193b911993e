import { createFrameReader, type RunEvent } from './run-frames';

const bytes = (text: string) => new TextEncoder().encode(text);

/** Feeds the body cut at the given byte offsets and collects every event. */
function readCut(body: Uint8Array, cuts: number[]): RunEvent[] {
  const reader = createFrameReader();
  const events: RunEvent[] = [];
  let from = 0;
  for (const at of [...cuts, body.length]) {
    events.push(...reader.push(body.subarray(from, at)));
    from = at;
  }
  return [...events, ...reader.finish()];
}

const frame = (event: object) => `data: ${JSON.stringify(event)}\n\n`;
const accented = frame({ type: 'TEXT_MESSAGE_CONTENT', delta: 'ação 🚀 é' });
const body = bytes(frame({ type: 'RUN_STARTED' }) + accented + frame({ type: 'RUN_FINISHED' }));
const whole = readCut(body, []);

describe('reading a run stream', () => {
  it('reads whole frames as their events', () => {
    expect(whole).toEqual([{ type: 'RUN_STARTED' }, { type: 'TEXT_MESSAGE_CONTENT', delta: 'ação 🚀 é' }, { type: 'RUN_FINISHED' }]);
  });

  const start = frame({ type: 'RUN_STARTED' }).length;
  const rocket = start + new TextEncoder().encode(accented.slice(0, accented.indexOf('🚀'))).length;
  it.each([
    ['in the middle of a frame', [10]],
    ['between the two newlines of the blank line', [start - 1]],
    ['inside a two-byte character', [start + new TextEncoder().encode(accented.slice(0, accented.indexOf('ç'))).length + 1]],
    ['inside a four-byte character, twice', [rocket + 1, rocket + 3]],
    ['at every single byte', Array.from({ length: body.length - 1 }, (_, index) => index + 1)],
  ])('gives the same events when the body is cut %s', (_case, cuts) => {
    expect(readCut(body, cuts)).toEqual(whole);
  });

  it.each([
    ['CRLF line ends, cut between CR and LF', 'data: {"type":"A"}\r\n\r\ndata: {"type":"B"}\r\n\r\n', [18, 19], ['A', 'B']],
    ['an unparsable event among good ones', 'data: {"type":"A"}\n\ndata: {nope\n\ndata: {"type":"B"}\n\n', [], ['A', 'B']],
    ['events that are not typed objects', 'data: [1]\n\ndata: "x"\n\ndata: {"delta":"x"}\n\ndata: {"type":"A"}\n\n', [], ['A']],
    ['comments, names and ids around the data', ': ping\nevent: message\nid: 7\ndata: {"type":"A"}\n\n', [], ['A']],
    ['two data lines in one frame, and "data:" without a space', 'data:{"type":"A"}\ndata: {"type":"B"}\n\n', [], ['A', 'B']],
    ['a last frame without its blank line', 'data: {"type":"A"}\n\ndata: {"type":"B"}', [], ['A', 'B']],
  ])('handles %s', (_case, text, cuts, types) => {
    expect(readCut(bytes(text), cuts).map((event) => event.type)).toEqual(types);
  });

  it('keeps an unfinished frame for the next chunk', () => {
    const reader = createFrameReader();
    expect(reader.push(bytes('data: {"type":"A"}\n'))).toEqual([]);
    expect(reader.push(bytes('\ndata: {"ty'))).toEqual([{ type: 'A' }]);
    expect(reader.push(bytes('pe":"B"}\n\n'))).toEqual([{ type: 'B' }]);
  });
});
