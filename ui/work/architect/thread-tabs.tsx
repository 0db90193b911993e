import type { Thread } from './conversation-types';
import { isPermanent, threadLabel } from './thread-rules';

const TAB_COUNT = 4;

/** The compact tab strip's threads: up to four others, with the one in view first when it is not among them. */
export function tabThreads(ordered: readonly Thread[], activeId: string): Thread[] {
  const others = ordered.filter((thread) => !isPermanent(thread.id));
  const shown = others.slice(0, TAB_COUNT);
  if (shown.some((thread) => thread.id === activeId)) return shown;
  const active = ordered.find((thread) => thread.id === activeId);
  return active ? [active, ...others.slice(0, TAB_COUNT - 1)] : shown;
}

interface ThreadTabsProps {
  threads: readonly Thread[];
  activeId: string;
  running: boolean;
  onSelect(id: string): void;
  onCreate(): void;
  onOpenAll(): void;
}

export function ThreadTabs({ threads, activeId, running, onSelect, onCreate, onOpenAll }: ThreadTabsProps) {
  const shown = tabThreads(threads, activeId);
  return (
    <nav className="architect-tabs" aria-label="Conversas">
      {shown.map((thread) => (
        <button
          key={thread.id}
          type="button"
          className="architect-tab"
          aria-current={thread.id === activeId ? 'true' : undefined}
          disabled={running && thread.id !== activeId}
          title={threadLabel(thread)}
          onClick={() => onSelect(thread.id)}
        >
          {threadLabel(thread)}
        </button>
      ))}
      <button type="button" className="architect-tab" aria-label="Nova conversa" title="Nova conversa" disabled={running} onClick={onCreate}>
        +
      </button>
      <button type="button" className="architect-tab" title="Todas as conversas: abrir, renomear e apagar" onClick={onOpenAll}>
        Todas{shown.length < threads.length ? ` (${threads.length})` : ''}
      </button>
    </nav>
  );
}
