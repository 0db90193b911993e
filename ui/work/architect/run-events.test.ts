import type { ChatMessage } from './conversation-types';
import { applyRunEvent, STREAM_CUT } from './run-events';
import type { RunEvent } from './run-frames';

const empty: ChatMessage = { id: 'a', role: 'assistant', content: '', tools: [], streaming: true };
const play = (events: RunEvent[], from: ChatMessage = empty) => events.reduce(applyRunEvent, from);

describe('applying run events to the answer', () => {
  it('builds text, reasoning and tool calls as they stream, in lower or upper case types', () => {
    const answer = play([
      { type: 'RUN_STARTED' },
      { type: 'REASONING_START' },
      { type: 'REASONING_MESSAGE_CONTENT', delta: 'Vou ' },
      { type: 'reasoning_message_content', content: 'ler.' },
      { type: 'TOOL_CALL_START', toolCallId: 'c1', toolCallName: 'view_board' },
      { type: 'TOOL_CALL_START', toolCallId: 'c2' },
      { type: 'TOOL_CALL_ARGS', toolCallId: 'c1', delta: '{"a"' },
      { type: 'TOOL_CALL_ARGS', toolCallId: 'c1', delta: ':1}' },
      { type: 'TOOL_CALL_ARGS', toolCallId: 'unknown', delta: 'lost' },
      { type: 'TOOL_CALL_RESULT', toolCallId: 'c1', content: '📋 **To Do** (0)' },
      { type: 'TOOL_CALL_RESULT', toolCallId: 'c2', content: { ok: true } },
      { type: 'REASONING_END' },
      { type: 'TEXT_MESSAGE_CONTENT', delta: 'Olá' },
      { type: 'TEXT_MESSAGE_CONTENT', content: ', Ana' },
      { type: 'SOMETHING_NEW', delta: 'ignored' },
      { type: 'RUN_FINISHED' },
    ]);
    expect(answer).toEqual({
      id: 'a',
      role: 'assistant',
      content: 'Olá, Ana',
      reasoning: 'Vou ler.',
      thinking: false,
      streaming: false,
      tools: [
        { id: 'c1', name: 'view_board', args: '{"a":1}', result: '📋 **To Do** (0)' },
        { id: 'c2', name: 'tool', args: '', result: '{\n  "ok": true\n}' },
      ],
    });
  });

  it.each([
    ['its message', { type: 'RUN_ERROR', message: 'Falhou.' }, 'Falhou.'],
    ['a fixed text without one', { type: 'RUN_ERROR' }, STREAM_CUT],
  ])('ends the stream on RUN_ERROR with %s', (_case, event, error) => {
    expect(play([{ type: 'REASONING_START' }, event])).toMatchObject({ streaming: false, thinking: false, error });
  });

  it('keeps the message untouched by events that change nothing', () => {
    expect(applyRunEvent(empty, { type: 'TEXT_MESSAGE_START' })).toBe(empty);
    expect(applyRunEvent(empty, { type: 'TOOL_CALL_RESULT', toolCallId: 'nope', content: 'x' })).toBe(empty);
  });
});
