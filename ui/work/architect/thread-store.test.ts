import type { ChatMessage, Thread } from './conversation-types';
import { openThreads, readMessages, readThreads, THREAD_STORAGE_CHARS, writeMessages } from './thread-store';
import { displayOrder, threadTime } from './thread-rules';

const NOW = 1_760_000_000_000;
const store = (key: string, value: unknown) => localStorage.setItem(key, typeof value === 'string' ? value : JSON.stringify(value));
const stored = (key: string) => JSON.parse(localStorage.getItem(key) ?? 'null');
const thread = (id: string, extra: Partial<Thread> = {}): Thread => ({ id, title: id, titleEdited: false, titled: false, updatedAt: 0, ...extra });
const says = (content: string, role: ChatMessage['role'] = 'user'): ChatMessage => ({ id: content, role, content });

describe('opening the thread list', () => {
  it('starts a fresh device with "Geral" in view and one new conversation', () => {
    const { threads, activeId } = openThreads('u1', NOW);
    expect(threads.map(({ id, title, titleEdited, titled }) => ({ id, title, titleEdited, titled }))).toEqual([
      { id: 'geral:u1', title: 'Geral', titleEdited: true, titled: true },
      { id: expect.any(String), title: 'Nova conversa', titleEdited: false, titled: false },
    ]);
    expect(activeId).toBe('geral:u1');
    expect(stored('arquiteto_sessions_v1')).toEqual(threads);
  });

  it('migrates the older single conversation once, titled by its first user message cut to 40 characters', () => {
    store('arquiteto_thread_v1', 'old-1');
    store('arquiteto_chat_v1', [says('Oi', 'assistant'), says('Quero organizar a minha semana de estudos e trabalho agora'), says('x')]);
    store('arquiteto_sessions_v1', [thread('t1')]);
    const { threads } = openThreads('u1', NOW);
    expect(threads.map((entry) => entry.id)).toEqual(['geral:u1', 'old-1', 't1']);
    expect(threads[1]).toMatchObject({ title: 'Quero organizar a minha semana de estudo', titleEdited: false, titled: false });
    expect(readMessages('old-1').map((message) => message.content)).toEqual(['Oi', 'Quero organizar a minha semana de estudos e trabalho agora', 'x']);
    expect([localStorage.getItem('arquiteto_thread_v1'), localStorage.getItem('arquiteto_chat_v1')]).toEqual([null, null]);
  });

  it.each([
    ['unreadable', '{oops', 'Conversa anterior', 0],
    ['without user messages', [says('Olá', 'assistant')], 'Conversa anterior', 1],
  ])('migrates an older conversation whose messages are %s', (_case, messages, title, count) => {
    store('arquiteto_thread_v1', 'old-2');
    store('arquiteto_chat_v1', messages);
    const migrated = openThreads(null, NOW).threads.find((entry) => entry.id === 'old-2');
    expect(migrated?.title).toBe(title);
    expect(readMessages('old-2')).toHaveLength(count);
  });

  it('moves a permanent thread kept under the bare id to the user id, with its messages', () => {
    store('arquiteto_sessions_v1', [thread('t1', { updatedAt: 5 }), thread('geral', { title: 'velho' })]);
    store('arquiteto_chat_v1:geral', [says('diretriz')]);
    const { threads } = openThreads('u1', NOW);
    expect(threads.map((entry) => [entry.id, entry.title])).toEqual([
      ['geral:u1', 'Geral'],
      ['t1', 't1'],
    ]);
    expect(readMessages('geral:u1').map((message) => message.content)).toEqual(['diretriz']);
    expect(localStorage.getItem('arquiteto_chat_v1:geral')).toBeNull();
  });

  it('keeps the user-id messages when both ids hold some', () => {
    store('arquiteto_sessions_v1', [thread('geral')]);
    store('arquiteto_chat_v1:geral', [says('velha')]);
    store('arquiteto_chat_v1:geral:u1', [says('nova')]);
    openThreads('u1', NOW);
    expect(readMessages('geral:u1').map((message) => message.content)).toEqual(['nova']);
  });

  it('shows the stored active thread only when it is listed, and reads unreadable lists as empty', () => {
    store('arquiteto_sessions_v1', [thread('t1'), { title: 'no id' }, 7]);
    store('arquiteto_active_v1', 't1');
    expect(openThreads('u1', NOW).activeId).toBe('t1');
    store('arquiteto_active_v1', 'gone');
    expect(openThreads('u1', NOW).activeId).toBe('geral:u1');
    store('arquiteto_sessions_v1', 'not json');
    expect(readThreads()).toEqual([]);
  });
});

describe('stored messages', () => {
  it('keeps the last 80, without the live-run flags', () => {
    const many = Array.from({ length: 85 }, (_, index) => ({ ...says(`m${index}`), streaming: true, thinking: true }));
    writeMessages('t1', many);
    const kept = stored('arquiteto_chat_v1:t1');
    expect(kept).toHaveLength(80);
    expect(kept[0]).toEqual({ id: 'm5', role: 'user', content: 'm5' });
  });

  it('keeps a thread within its share of storage, dropping the oldest messages first', () => {
    const big = (index: number): ChatMessage => ({ id: String(index), role: 'assistant', content: 'x'.repeat(THREAD_STORAGE_CHARS / 4) });
    expect(writeMessages('t1', [0, 1, 2, 3, 4, 5].map(big))).toBe(true);
    const kept = stored('arquiteto_chat_v1:t1') as ChatMessage[];
    expect(kept.map((message) => message.id)).toEqual(['3', '4', '5']);
    expect(JSON.stringify(kept).length).toBeLessThanOrEqual(THREAD_STORAGE_CHARS);
  });

  it.each([
    ['room for the newest few', 20_000, true, ['m7', 'm8', 'm9']],
    ['no room even for the newest one', 10, false, ['old']],
  ])('with a full storage and %s, answers whether the new turn was kept', (_case, room, keptNew, left) => {
    store('arquiteto_chat_v1:t1', [says('old')]);
    const setItem = Storage.prototype.setItem;
    const full = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(function (this: Storage, key: string, value: string) {
      if (value.length > room) throw new DOMException('full', 'QuotaExceededError');
      setItem.call(this, key, value);
    });
    const messages = Array.from({ length: 10 }, (_, index): ChatMessage => ({ id: `m${index}`, role: 'user', content: '.'.repeat(6000) }));
    try {
      expect(writeMessages('t1', messages)).toBe(keptNew);
    } finally {
      full.mockRestore();
    }
    expect((stored('arquiteto_chat_v1:t1') as ChatMessage[]).map((message) => message.id)).toEqual(left);
  });

  it('drops stored entries that are not messages', () => {
    store('arquiteto_chat_v1:t1', [says('ok'), { role: 'system', content: 'x' }, null, { role: 'assistant', streaming: true }]);
    expect(readMessages('t1')).toEqual([says('ok'), { id: '', role: 'assistant', content: '' }]);
  });
});

describe('thread display', () => {
  it('lists the permanent thread first, then the newest change first', () => {
    const order = displayOrder([thread('a', { updatedAt: 1 }), thread('b', { updatedAt: 3 }), thread('geral:u1'), thread('c', { updatedAt: 2 })]);
    expect(order.map((entry) => entry.id)).toEqual(['geral:u1', 'b', 'c', 'a']);
  });

  it.each([
    ['today', new Date(2026, 2, 10, 9, 5).getTime(), '09:05'],
    ['another day', new Date(2026, 2, 9, 23, 59).getTime(), '09/03'],
  ])('dates a change made %s', (_case, at, text) => {
    expect(threadTime(at, new Date(2026, 2, 10, 18, 0).getTime())).toBe(text);
  });
});
