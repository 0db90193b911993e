import { render } from '@testing-library/react';
import type { ChatMessage } from './conversation-types';
import { MessageList } from './message-list';
import type { MessageActions } from './message-view';

// Every drawing of a text, to see which messages redraw while an answer grows.
const drawn = vi.hoisted(() => [] as string[]);
vi.mock('../rich-reply/rich-reply', () => ({
  RichReply: ({ text }: { text: string }) => {
    drawn.push(text);
    return <p>{text}</p>;
  },
}));

const actions: MessageActions = { speechEnabled: true, onListen: vi.fn(), onRetry: vi.fn(), onOpenBoard: vi.fn() };
const list = (messages: ChatMessage[]) => <MessageList messages={messages} actions={actions} playingId={null} running onPrompt={vi.fn()} />;

describe('a growing answer', () => {
  it('redraws only itself as deltas arrive, not the messages before it', () => {
    const earlier: ChatMessage[] = [
      { id: 'u1', role: 'user', content: 'primeira pergunta' },
      { id: 'a1', role: 'assistant', content: 'primeira resposta', tools: [] },
      { id: 'u2', role: 'user', content: 'segunda pergunta' },
    ];
    let answer: ChatMessage = { id: 'a2', role: 'assistant', content: '', tools: [], streaming: true };
    const view = render(list([...earlier, answer]));
    for (const delta of ['Um', ' dois', ' três']) {
      answer = { ...answer, content: answer.content + delta };
      view.rerender(list([...earlier, answer]));
    }
    expect(drawn.filter((text) => text.startsWith('primeira') || text.startsWith('segunda'))).toEqual([
      'primeira pergunta',
      'primeira resposta',
      'segunda pergunta',
    ]);
    expect(drawn.filter((text) => text.startsWith('Um'))).toEqual(['Um', 'Um dois', 'Um dois três']);
  });
});
