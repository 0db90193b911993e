import { useEffect, useRef } from 'react';
import type { ChatMessage } from './conversation-types';
import { MessageView, type MessageActions } from './message-view';
import { QUICK_PROMPTS } from './tool-labels';

interface MessageListProps {
  messages: readonly ChatMessage[];
  actions: MessageActions;
  playingId: string | null;
  running: boolean;
  onPrompt(text: string): void;
}

function QuickPrompts({ onPrompt, disabled }: { onPrompt(text: string): void; disabled?: boolean }) {
  return (
    <div className="architect-prompts" role="group" aria-label="Sugestões">
      {QUICK_PROMPTS.map((prompt) => (
        <button key={prompt} type="button" className="architect-chip" disabled={disabled} onClick={() => onPrompt(prompt)}>
          {prompt}
        </button>
      ))}
    </div>
  );
}

/** The messages in view, kept scrolled to the newest; an empty thread invites the first question. */
export function MessageList({ messages, actions, playingId, running, onPrompt }: MessageListProps) {
  const scroller = useRef<HTMLDivElement>(null);
  const streaming = messages.at(-1)?.streaming === true;
  useEffect(() => {
    const element = scroller.current;
    element?.scrollTo?.({ top: element.scrollHeight, behavior: streaming ? 'auto' : 'smooth' });
  }, [messages, streaming]);

  if (messages.length === 0) {
    return (
      <div className="architect-messages" ref={scroller}>
        <section className="architect-empty" aria-labelledby="architect-empty-title">
          <h3 id="architect-empty-title">Pronto para conversar</h3>
          <p>Fale com orvel.</p>
          <p>Peça ajuda com tarefas, estudos, reuniões, artigos e e-mails.</p>
          <QuickPrompts onPrompt={onPrompt} disabled={running} />
        </section>
      </div>
    );
  }
  return (
    <div className="architect-messages" ref={scroller} tabIndex={0} aria-label="Mensagens">
      <ol className="architect-thread" aria-live="off">
        {messages.map((message, index) => (
          <MessageView
            key={message.id}
            message={message}
            last={index === messages.length - 1}
            actions={actions}
            playing={playingId === message.id}
          />
        ))}
      </ol>
      {!running && <QuickPrompts onPrompt={onPrompt} />}
    </div>
  );
}
