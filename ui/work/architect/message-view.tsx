import { RotateCcw } from 'lucide-react';
import { memo } from 'react';
import { RichReply } from '../rich-reply/rich-reply';
import type { ChatMessage } from './conversation-types';
import { ToolCallView } from './tool-call-view';

export interface MessageActions {
  speechEnabled: boolean;
  onListen(message: ChatMessage): void;
  onRetry(): void;
  onOpenBoard(): void;
}

interface MessageViewProps {
  message: ChatMessage;
  last: boolean;
  actions: MessageActions;
  /** Whether this message is the one being read aloud; kept apart so only it redraws when reading starts. */
  playing: boolean;
}

/** One message; memoised, so a streaming answer redraws itself and nothing else. */
export const MessageView = memo(function MessageView({ message, last, actions, playing }: MessageViewProps) {
  if (message.role === 'user') {
    return (
      <li className="architect-message architect-message--user">
        <RichReply text={message.content} onOpenBoard={actions.onOpenBoard} />
      </li>
    );
  }
  const tools = message.tools ?? [];
  const waiting = message.streaming && !message.content && !message.thinking && tools.length === 0;
  return (
    <li className="architect-message architect-message--assistant" aria-busy={message.streaming ? true : undefined}>
      {waiting && <p className="architect-muted">Preparando sua resposta…</p>}
      {message.thinking && !message.content && <p className="architect-muted">Analisando seu pedido…</p>}
      {!message.streaming && message.reasoning && (
        <details className="architect-reasoning">
          <summary>Detalhes da resposta</summary>
          <p>{message.reasoning}</p>
        </details>
      )}
      {tools.map((call) => (
        <ToolCallView key={call.id} call={call} onOpenBoard={actions.onOpenBoard} />
      ))}
      {message.content && (
        <div className={message.streaming ? 'architect-answer architect-answer--streaming' : 'architect-answer'}>
          <RichReply text={message.content} onOpenBoard={actions.onOpenBoard} />
        </div>
      )}
      {actions.speechEnabled && message.content && !message.streaming && (
        <button
          type="button"
          className="architect-link"
          title={playing ? 'Parar' : 'Ouvir esta resposta'}
          onClick={() => actions.onListen(message)}
        >
          {playing ? 'parar' : 'ouvir'}
        </button>
      )}
      {message.error && (
        <p className="architect-error" role="alert">
          {message.error}
          {last && (
            <button type="button" className="ov-button" onClick={actions.onRetry}>
              <RotateCcw size={15} aria-hidden="true" /> Tentar de novo
            </button>
          )}
        </p>
      )}
    </li>
  );
});
