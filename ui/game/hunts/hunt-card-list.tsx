import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { EmptyPanel } from '../../foundation/components/empty-panel';
import { ErrorPanel } from '../../foundation/components/error-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { errorMessage } from '../../foundation/errors/error-message';
import { readLocal, writeLocal } from '../../foundation/session/safe-storage';
import { cardDifficulty, cardDisplayName } from './card-name';
import { CARD_SORT_KEY, CARD_SORTS, orderCards, parseCardSort, type ActiveCard, type CardSortId } from './card-order';
import { deadlineBadge } from './deadline-badge';

const RELOAD_MS = 30_000;

interface ActiveCards {
  to_do?: unknown;
  doing?: unknown;
}

interface HuntCardListProps {
  onPick: (card: ActiveCard) => void;
}

/** The user's open cards to start a hunt on, reloaded every 30 seconds while shown. */
export function HuntCardList({ onPick }: HuntCardListProps) {
  const [cards, setCards] = useState<ActiveCards | null>(null);
  const [error, setError] = useState<string | null>(null);
  const [loading, setLoading] = useState(true);
  const [sort, setSort] = useState<CardSortId>(() => parseCardSort(readLocal(CARD_SORT_KEY)));
  // Only the latest load may answer: an older, slower one would show a stale list.
  const latest = useRef(0);

  const load = useCallback(async () => {
    const mine = ++latest.current;
    setLoading(true);
    try {
      const answer = await api.getActiveHuntCards<ActiveCards>();
      if (mine !== latest.current) return;
      setCards(answer ?? {});
      setError(null);
    } catch (failure) {
      if (mine === latest.current) setError(errorMessage(failure));
    } finally {
      if (mine === latest.current) setLoading(false);
    }
  }, []);

  useEffect(() => {
    void load();
    const timer = setInterval(() => void load(), RELOAD_MS);
    return () => {
      latest.current += 1;
      clearInterval(timer);
    };
  }, [load]);

  if (!cards) {
    if (error && !loading) return <ErrorPanel detail={error} onRetry={() => void load()} />;
    return <LoadingPanel message="orvel carrega suas tarefas…" />;
  }

  const listed = orderCards(cards, sort);
  const now = Date.now();
  return (
    <div className="hunt-cards">
      <div className="hunt-cards__header">
        <span>{listed.length} tarefas: escolha uma para começar</span>
        <select
          aria-label="Ordenar tarefas"
          value={sort}
          onChange={(event) => {
            const next = parseCardSort(event.target.value);
            setSort(next);
            writeLocal(CARD_SORT_KEY, next);
          }}
        >
          {CARD_SORTS.map((option) => (
            <option key={option.id} value={option.id}>
              {option.label}
            </option>
          ))}
        </select>
        <button type="button" className="ov-button" onClick={() => void load()} disabled={loading}>
          Atualizar
        </button>
      </div>
      {error && (
        <p className="hunt-cards__error" role="alert">
          {error}
        </p>
      )}
      {listed.length === 0 ? (
        <EmptyPanel title="Nenhuma tarefa disponível." hint="Adicione uma tarefa ao quadro para iniciar uma sessão de foco." />
      ) : (
        <ul className="hunt-cards__list">
          {listed.map(({ card, doing }) => {
            const badge = deadlineBadge(card.due, now);
            const difficulty = cardDifficulty(card.name);
            const classes = ['hunt-card', doing && 'hunt-card--doing', badge?.urgency === 'overdue' && 'hunt-card--overdue'];
            return (
              <li key={card.id}>
                <button type="button" className={classes.filter(Boolean).join(' ')} onClick={() => onPick(card)}>
                  <span className="hunt-card__meta">
                    <span className={doing ? 'hunt-card__list hunt-card__list--doing' : 'hunt-card__list'}>{card.list_name}</span>
                    {difficulty !== null && <span className="hunt-chip">{difficulty} pts</span>}
                    {(card.minutes_logged ?? 0) > 0 && <span className="hunt-chip">{card.minutes_logged}min</span>}
                    {badge && (
                      <span className={`hunt-chip hunt-tone-${badge.tone}`} title={badge.title}>
                        {badge.text}
                      </span>
                    )}
                    {(card.labels ?? []).slice(0, 3).map((label) => (
                      <span key={label} className="hunt-chip hunt-chip--label">
                        {label}
                      </span>
                    ))}
                  </span>
                  <span className="hunt-card__name">{cardDisplayName(card.name)}</span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </div>
  );
}
