import { RefreshCw } from 'lucide-react';
import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { PolicySimulator } from './policy-simulator';
import { AUDIT_EVENTS, auditDays, typeLabel, type AuditDay } from './memory-rules';

interface Audit {
  totals?: Record<string, number>;
  by_day?: Record<string, AuditDay>;
  by_type?: Record<string, number>;
  recent?: { id: string | number; event: string; metadata?: { memory_type?: string; reason?: string }; created_at?: string }[];
}

const PERIODS: [number, string][] = [
  [1, 'último dia'],
  [7, 'últimos 7 dias'],
  [14, 'últimos 14 dias'],
  [30, 'últimos 30 dias'],
];
const RECENT_SHOWN = 50;

/** What the memory policy decided in a period, drawn per day and per type, with the simulator. */
export function AuditTab() {
  const [period, setPeriod] = useState(7);
  const [audit, setAudit] = useState<Audit | null>(null);
  const [loading, setLoading] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const read = useRef(0);

  const load = useCallback(async () => {
    const mine = ++read.current;
    setLoading(true);
    setError(null);
    try {
      const answer = await api.memoryAudit<Audit>(period);
      if (mine === read.current) setAudit(answer);
    } catch (problem) {
      if (mine === read.current) setError(errorMessage(problem));
    } finally {
      if (mine === read.current) setLoading(false);
    }
  }, [period]);

  useEffect(() => {
    void load();
    return () => {
      read.current += 1;
    };
  }, [load]);

  const totals = audit?.totals ?? {};
  const { days, peak } = auditDays(audit?.by_day ?? {}, period);
  const byType = Object.entries(audit?.by_type ?? {}).sort(([, a], [, b]) => b - a);
  const recent = (audit?.recent ?? []).slice(0, RECENT_SHOWN);

  return (
    <div className="memories-audit">
      <div className="memories-audit__bar">
        <select aria-label="Período da auditoria" value={period} onChange={(event) => setPeriod(Number(event.target.value))}>
          {PERIODS.map(([days, label]) => (
            <option key={days} value={days}>
              {label}
            </option>
          ))}
        </select>
        <button type="button" className="ov-button" onClick={() => void load()} aria-label="Recarregar" title="Recarregar">
          <RefreshCw size={16} aria-hidden="true" className={loading ? 'memories-spin' : undefined} />
        </button>
      </div>
      {error && (
        <p className="memories-error" role="alert">
          {error}
        </p>
      )}
      <dl className="memories-totals">
        {[
          ['Gravadas', 'WRITTEN', 'ok'],
          ['Triviais bloqueadas', 'BLOCKED_TRIVIAL', 'warning'],
          ['Sensíveis bloqueadas', 'BLOCKED_SENSITIVE', 'bad'],
        ].map(([label, key, tone]) => (
          <div key={key} className={`memories-total memories-tone-${tone}`}>
            <dt>{label}</dt>
            <dd>{totals[key] ?? 0}</dd>
          </div>
        ))}
      </dl>
      <section aria-labelledby="memories-days-title">
        <h3 id="memories-days-title">Por dia</h3>
        <ul className="memories-days">
          {days.map((day) => (
            <li key={day.key} className="memories-day">
              <span className="memories-day__label">{day.label}</span>
              <span className="memories-day__bar" role="img" aria-label={`${day.written} gravadas, ${day.trivial} triviais, ${day.sensitive} sensíveis`}>
                <span className="memories-day__written" style={{ width: `${(day.written / peak) * 100}%` }} title={`${day.written} gravadas`} />
                <span className="memories-day__trivial" style={{ width: `${(day.trivial / peak) * 100}%` }} title={`${day.trivial} triviais`} />
                <span className="memories-day__sensitive" style={{ width: `${(day.sensitive / peak) * 100}%` }} title={`${day.sensitive} sensíveis`} />
              </span>
              <span className="memories-day__total">{day.total}</span>
            </li>
          ))}
        </ul>
      </section>
      <section aria-labelledby="memories-types-title">
        <h3 id="memories-types-title">Memórias gravadas por tipo</h3>
        <div className="memories-chips">
          {byType.map(([type, count]) => (
            <span key={type} className="memories-chip">
              {typeLabel(type) === 'sem tipo' ? type : typeLabel(type)} {count}
            </span>
          ))}
        </div>
      </section>
      <PolicySimulator />
      <section aria-labelledby="memories-recent-title">
        <h3 id="memories-recent-title">Eventos recentes ({recent.length})</h3>
        {recent.length === 0 ? (
          <p className="memories-note">Sem eventos no período</p>
        ) : (
          <ul className="memories-list">
            {recent.map((entry) => {
              const known = AUDIT_EVENTS[entry.event];
              return (
                <li key={entry.id} className="memories-event">
                  <span className={known ? `memories-tone-${known.tone}` : undefined}>{known?.label ?? entry.event}</span>
                  {entry.metadata?.memory_type && <span>type={entry.metadata.memory_type}</span>}
                  {entry.metadata?.reason && <span className="memories-note">{entry.metadata.reason}</span>}
                  {entry.created_at && <span className="memories-note">{new Date(entry.created_at).toLocaleString('pt-BR')}</span>}
                </li>
              );
            })}
          </ul>
        )}
      </section>
    </div>
  );
}
