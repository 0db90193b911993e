import type { KeyboardEvent } from 'react';
import { radioKeyIndex } from '../../foundation/components/radio-keys';
import type { Feed } from './use-journey';
import { FEED_DAYS } from './use-journey';

const FILTERS: { label: string; category: string | null }[] = [
  { label: 'Tudo', category: null },
  { label: 'Tarefas', category: 'tarefas' },
  { label: 'Estudo', category: 'estudo' },
  { label: 'Pontos', category: 'pontos' },
  { label: 'Rotina', category: 'rotina' },
];

const when = (at: string | null) =>
  at
    ? new Date(at).toLocaleString('pt-BR', { day: '2-digit', month: 'short', hour: '2-digit', minute: '2-digit' })
    : '—';

interface ActivityFeedProps {
  feed: Feed;
  category: string | null;
  onCategory: (category: string | null) => void;
  onRetry: () => void;
}

export function ActivityFeed({ feed, category, onCategory, onRetry }: ActivityFeedProps) {
  const firstLoad = feed.state === 'loading' && feed.items.length === 0;
  // One Tab stop for the group; the arrow keys move the choice, as with native radio buttons.
  const chosen = Math.max(0, FILTERS.findIndex((filter) => filter.category === category));
  const moveFilter = (event: KeyboardEvent<HTMLDivElement>) => {
    const next = radioKeyIndex(event.key, chosen, FILTERS.length);
    if (next === null) return;
    event.preventDefault();
    onCategory(FILTERS[next].category);
    event.currentTarget.querySelectorAll<HTMLElement>('[role="radio"]')[next]?.focus();
  };
  return (
    <section className="journey-feed" aria-labelledby="journey-feed-heading">
      <h2 id="journey-feed-heading" className="journey-kicker">
        ATIVIDADE · ÚLTIMOS {FEED_DAYS} DIAS
      </h2>
      <div className="journey-filters" role="radiogroup" aria-label="Filtrar a atividade" onKeyDown={moveFilter}>
        {FILTERS.map((filter, index) => (
          <button
            key={filter.label}
            type="button"
            role="radio"
            aria-checked={index === chosen}
            tabIndex={index === chosen ? 0 : -1}
            className="journey-filter"
            onClick={() => onCategory(filter.category)}
          >
            {filter.label}
          </button>
        ))}
      </div>
      {feed.state === 'failed' ? (
        <p role="alert">
          A atividade não pôde ser lida agora.{' '}
          <button type="button" className="journey-link" onClick={onRetry}>
            Tentar de novo
          </button>
        </p>
      ) : firstLoad ? (
        <p className="journey-muted" role="status">Lendo a atividade…</p>
      ) : feed.items.length === 0 && feed.state === 'ready' ? (
        <p className="journey-muted">
          Nada registrado {category ? 'nesta área' : ''} nos últimos {FEED_DAYS} dias.
        </p>
      ) : (
        <ol className="journey-items" aria-busy={feed.state === 'loading'}>
          {feed.items.map((item) => (
            <li key={item.id} className="journey-item">
              <time className="journey-muted" dateTime={item.at ?? undefined}>
                {when(item.at)}
              </time>
              <span className="journey-item__text" title={item.text}>
                {item.text}
              </span>
              {item.amount !== null && (
                <span className={item.amount < 0 ? 'journey-amount journey-amount--bad' : 'journey-amount'}>
                  {item.amount > 0 ? `+${item.amount}` : item.amount}
                </span>
              )}
            </li>
          ))}
        </ol>
      )}
      {feed.partial.length > 0 && (
        <p className="journey-muted">Parte da atividade não respondeu ({feed.partial.join(', ')}): a lista pode estar incompleta.</p>
      )}
      {feed.truncated && <p className="journey-muted">Mostrando os registros mais recentes; os mais antigos ficaram de fora.</p>}
    </section>
  );
}
