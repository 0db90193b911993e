import { Pencil, Plus, Trash2 } from 'lucide-react';
import { useState, type ReactNode } from 'react';
import type { Thread } from './conversation-types';
import { isPermanent, threadLabel, threadTime } from './thread-rules';

interface ThreadListProps {
  threads: readonly Thread[];
  activeId: string;
  running: boolean;
  onSelect(id: string): void;
  onCreate(): void;
  onRename(id: string, title: string): void;
  onDelete(thread: Thread): void;
  /** The learning-environment panel, at the bottom. */
  footer: ReactNode;
}

function RenameField({ thread, onDone }: { thread: Thread; onDone(title: string | null): void }) {
  const [text, setText] = useState(thread.title);
  return (
    <input
      className="architect-rename"
      aria-label={`Novo título de ${thread.title || 'conversa'}`}
      value={text}
      autoFocus
      onChange={(event) => setText(event.target.value)}
      onBlur={() => onDone(text)}
      onKeyDown={(event) => {
        if (event.key === 'Enter') onDone(text);
        if (event.key === 'Escape') {
          event.stopPropagation();
          onDone(null);
        }
      }}
    />
  );
}

const mark = (thread: Thread) => (isPermanent(thread.id) ? '◆' : thread.mestre ? '✦' : '•');

/** The threads in display order, with their actions; dimmed and locked while a run is live. */
export function ThreadList({ threads, activeId, running, onSelect, onCreate, onRename, onDelete, footer }: ThreadListProps) {
  const [renaming, setRenaming] = useState<string | null>(null);
  const now = Date.now();
  return (
    <div className="architect-list" data-running={running}>
      <button type="button" className="ov-button" disabled={running} onClick={onCreate}>
        <Plus size={16} aria-hidden="true" /> Nova conversa
      </button>
      <ul className="architect-list__items" aria-label="Conversas">
        {threads.map((thread) => {
          const permanent = isPermanent(thread.id);
          const label = threadLabel(thread);
          const tooltip = permanent ? 'Contexto permanente: o que você escreve aqui vira diretriz para todo o Sistema' : thread.title;
          return (
            <li key={thread.id} className="architect-list__item" aria-current={thread.id === activeId ? 'true' : undefined}>
              {renaming === thread.id ? (
                <RenameField
                  thread={thread}
                  onDone={(title) => {
                    setRenaming(null);
                    if (title !== null) onRename(thread.id, title);
                  }}
                />
              ) : (
                <button type="button" className="architect-list__select" title={tooltip} disabled={running} onClick={() => onSelect(thread.id)}>
                  <span className="architect-list__mark" aria-hidden="true">
                    {mark(thread)}
                  </span>
                  <span className="architect-list__title">{label}</span>
                  <small className="architect-list__time">
                    {thread.mestre ? 'Modo Orientador · ' : ''}
                    {threadTime(thread.updatedAt, now)}
                  </small>
                </button>
              )}
              {!permanent && renaming !== thread.id && (
                <span className="architect-list__actions">
                  <button type="button" className="architect-icon-button" aria-label={`Renomear ${label}`} title="Renomear" onClick={() => setRenaming(thread.id)}>
                    <Pencil size={15} aria-hidden="true" />
                  </button>
                  <button
                    type="button"
                    className="architect-icon-button"
                    aria-label={`Apagar conversa ${label}`}
                    title="Apagar conversa"
                    disabled={running}
                    onClick={() => onDelete(thread)}
                  >
                    <Trash2 size={15} aria-hidden="true" />
                  </button>
                </span>
              )}
            </li>
          );
        })}
      </ul>
      {footer}
    </div>
  );
}
