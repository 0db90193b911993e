import type { ChatMessage, ToolCall } from './conversation-types';
import type { RunEvent } from './run-frames';

export const STREAM_CUT = 'orvel interrompeu a transmissão.';

const text = (value: unknown): string => (typeof value === 'string' ? value : '');
const deltaOf = (event: RunEvent) => text(event.delta ?? event.content);

function resultText(content: unknown): string {
  if (typeof content === 'string') return content;
  return JSON.stringify(content, null, 2) ?? '';
}

function withTool(message: ChatMessage, id: string, change: (call: ToolCall) => ToolCall): ChatMessage {
  const tools = message.tools ?? [];
  const index = tools.findIndex((call) => call.id === id);
  if (index < 0) return message;
  return { ...message, tools: tools.map((call, at) => (at === index ? change(call) : call)) };
}

/** The assistant message after one event of its run; events of other kinds leave it as it is. */
export function applyRunEvent(message: ChatMessage, event: RunEvent): ChatMessage {
  switch (event.type.toUpperCase()) {
    case 'TEXT_MESSAGE_CONTENT':
      return { ...message, content: message.content + deltaOf(event) };
    case 'REASONING_START':
    case 'REASONING_MESSAGE_START':
      return { ...message, thinking: true };
    case 'REASONING_MESSAGE_CONTENT':
      return { ...message, reasoning: (message.reasoning ?? '') + deltaOf(event) };
    case 'REASONING_END':
    case 'REASONING_MESSAGE_END':
      return { ...message, thinking: false };
    case 'TOOL_CALL_START':
      return {
        ...message,
        tools: [...(message.tools ?? []), { id: text(event.toolCallId), name: text(event.toolCallName) || 'tool', args: '' }],
      };
    case 'TOOL_CALL_ARGS':
      return withTool(message, text(event.toolCallId), (call) => ({ ...call, args: call.args + text(event.delta) }));
    case 'TOOL_CALL_RESULT':
      return withTool(message, text(event.toolCallId), (call) => ({ ...call, result: resultText(event.content) }));
    case 'RUN_ERROR':
      return { ...message, streaming: false, thinking: false, error: text(event.message) || STREAM_CUT };
    case 'RUN_FINISHED':
      return { ...message, streaming: false };
    default:
      return message;
  }
}
