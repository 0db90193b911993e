import { useEffect, useMemo, useRef, useState, type FormEvent } from 'react';
import { api } from '../../foundation/api/client';
import { EmptyPanel } from '../../foundation/components/empty-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { StaleBanner } from '../../foundation/components/stale-banner';
import { errorMessage } from '../../foundation/errors/error-message';
import { useStaleCache } from '../../foundation/live/use-stale-cache';
import { memoryType, relativeAge, typeCounts, typeLabel, type Memory } from './memory-rules';
import { FIELD_LIMITS } from '../../foundation/limits/field-limits';

type Results = { results?: Memory[] };

/** The raw memory list: search by meaning, filter by type, delete with a second press. */
export function MemoriesTab() {
  const list = useStaleCache<Results>('memories', () => api.listMemories<Results>());
  const [query, setQuery] = useState('');
  const [found, setFound] = useState<Memory[] | null>(null);
  const [searching, setSearching] = useState(false);
  const [type, setType] = useState<string | null>(null);
  const [removed, setRemoved] = useState<ReadonlySet<string>>(new Set());
  const [error, setError] = useState<string | null>(null);
  const search = useRef(0);

  useEffect(() => setError(list.error ? errorMessage(list.error) : null), [list.error]);

  const all = useMemo(() => (list.data?.results ?? []).filter((memory) => !removed.has(memory.id)), [list.data, removed]);
  const counts = useMemo(() => typeCounts(all), [all]);
  const shown = (found ?? all).filter((memory) => !removed.has(memory.id) && (type === null || memoryType(memory) === type));

  const submit = async (event: FormEvent) => {
    event.preventDefault();
    const text = query.trim();
    const mine = ++search.current;
    if (!text) return setFound(null);
    setSearching(true);
    setError(null);
    try {
      const answer = await api.searchMemories<Results>(text);
      if (mine === search.current) setFound(answer.results ?? []);
    } catch (problem) {
      if (mine === search.current) setError(errorMessage(problem));
    } finally {
      if (mine === search.current) setSearching(false);
    }
  };

  const remove = async (memory: Memory) => {
    try {
      await api.deleteMemory(memory.id);
      setRemoved((current) => new Set(current).add(memory.id));
    } catch (problem) {
      setError(errorMessage(problem));
    }
  };

  if (list.loading && list.data === undefined) return <LoadingPanel message="orvel vasculha a memória da sua conta…" />;
  return (
    <div className="memories-tab">
      {list.stale && <StaleBanner at={list.at} onRetry={() => void list.reload()} />}
      {error && (
        <p className="memories-error" role="alert">
          {error}
        </p>
      )}
      <form className="memories-search" onSubmit={(event) => void submit(event)}>
        <input type="search" aria-label="Buscar memórias" placeholder="Buscar memórias por significado…" maxLength={FIELD_LIMITS.memorySearch.max} value={query} onChange={(event) => setQuery(event.target.value)} />
        <span className="memories-note">busca semântica</span>
        <button type="submit" className="ov-button" disabled={query.trim() === '' || searching} aria-busy={searching}>
          {searching ? <span className="ov-spinner" aria-hidden="true" /> : null}Buscar
        </button>
        {found !== null && (
          <button type="button" className="ov-button" onClick={() => (search.current++, setFound(null), setQuery(''))}>
            Limpar busca
          </button>
        )}
      </form>
      {counts.length > 0 && (
        <div className="memories-chips" role="group" aria-label="Tipos">
          <button type="button" className="memories-chip" aria-pressed={type === null} onClick={() => setType(null)}>
            todos ({all.length})
          </button>
          {counts.map(([code, count]) => (
            <button key={code} type="button" className="memories-chip" aria-pressed={type === code} onClick={() => setType(code)}>
              {typeLabel(code)} ({count})
            </button>
          ))}
        </div>
      )}
      {shown.length === 0 ? (
        found !== null ? (
          <EmptyPanel title="Nenhum resultado encontrado." hint="Tente outros termos de busca." />
        ) : (
          <EmptyPanel title="Nenhuma memória ainda." hint="As memórias nascem sozinhas, gated pela policy. orvel registra o que importa." />
        )
      ) : (
        <ul className="memories-list">
          {shown.map((memory) => (
            <MemoryItem key={memory.id} memory={memory} onDelete={remove} />
          ))}
        </ul>
      )}
    </div>
  );
}

function MemoryItem({ memory, onDelete }: { memory: Memory; onDelete: (memory: Memory) => Promise<void> }) {
  const [asking, setAsking] = useState(false);
  const [busy, setBusy] = useState(false);
  const age = relativeAge(memory.updated_at ?? memory.created_at, Date.now());
  return (
    <li className="memories-item">
      <span className="memories-kicker">{typeLabel(memoryType(memory))}</span>
      <p>{memory.memory}</p>
      <span className="memories-note">
        {typeof memory.score === 'number' && `score ${memory.score.toFixed(2)} `}
        {age}
      </span>
      {asking ? (
        <span className="memories-actions">
          <span>Apagar?</span>
          <button type="button" className="ov-button ov-button--danger" disabled={busy} onClick={() => (setBusy(true), void onDelete(memory).finally(() => setBusy(false)))}>
            Sim
          </button>
          <button type="button" className="ov-button" aria-label="Cancelar" onClick={() => setAsking(false)}>
            ×
          </button>
        </span>
      ) : (
        <button type="button" className="ov-button" aria-label="Apagar memória" onClick={() => setAsking(true)}>
          Apagar
        </button>
      )}
    </li>
  );
}
