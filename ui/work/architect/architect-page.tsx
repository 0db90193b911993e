import { useEffect, useRef, useState } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';

export interface ArchitectRequest {
  readonly id: string;
  readonly title: string;
  readonly message: string;
}

export interface ArchitectPageProps {
  readonly initialRequest: ArchitectRequest | null;
  readonly onRequestConsumed: () => void;
  readonly compact: boolean;
}

/**
 * Stand-in for the assistant conversation until it is built: it takes each new request once,
 * shows it as a thread, and keeps a text box so the entry points can be tried end to end.
 */
export default function ArchitectPage({ initialRequest, onRequestConsumed, compact }: ArchitectPageProps) {
  const [threads, setThreads] = useState<ArchitectRequest[]>([]);
  const [draft, setDraft] = useState('');
  const seen = useRef(new Set<string>());

  useEffect(() => {
    if (!initialRequest || seen.current.has(initialRequest.id)) return;
    seen.current.add(initialRequest.id);
    setThreads((list) => [initialRequest, ...list]);
    onRequestConsumed();
  }, [initialRequest, onRequestConsumed]);

  return (
    <section className="ov-architect-placeholder" data-compact={compact}>
      <h2>Conversa</h2>
      {threads.length === 0 ? (
        <p>Pronto para conversar</p>
      ) : (
        <ol aria-label="Pedidos recebidos">
          {threads.map((thread) => (
            <li key={thread.id} data-request-id={thread.id}>
              <strong>{thread.title}</strong>
              <p>{thread.message}</p>
            </li>
          ))}
        </ol>
      )}
      <DictationField
        value={draft}
        onChange={setDraft}
        rows={2}
        label="Escreva sua mensagem"
        placeholder="Escreva sua mensagem…"
        inputProps={{ 'data-assistant-input': true }}
      />
    </section>
  );
}
