import { useState } from 'react';
import { dateTimeText, hasNextPage, moneyText, secondsText } from './admin-rules';
import { Pager, SearchBar } from './console-controls';
import { useAdminRead, type ConsoleState } from './console-state';
import { TraceDetail, type TraceDetailData } from './trace-detail';

type TraceSummary = { id: string; name?: string | null; timestamp?: string | null; latency?: number | null; totalCost?: number | null };

const PERIODS = [
  { days: 1, label: 'Últimas 24 horas' },
  { days: 7, label: 'Últimos 7 dias' },
  { days: 30, label: 'Últimos 30 dias' },
  { days: 90, label: 'Últimos 90 dias' },
];
const STAGES = [
  'study-router', 'study-simple', 'study-deep', 'study-material', 'study-generator',
  'study-verifier', 'study-narration', 'transcription', 'speech', 'profile-summary',
];

export function costSummary(traces: readonly TraceSummary[]): string {
  const known = traces.filter((trace) => typeof trace.totalCost === 'number');
  const sum = known.reduce((total, trace) => total + (trace.totalCost as number), 0);
  return `Nesta página: ${traces.length} execuções · custos conhecidos: ${moneyText(sum)} · ${traces.length - known.length} sem custo informado`;
}

export function TracesTab({ console: state }: { console: ConsoleState }) {
  const [page, setPage] = useState(1);
  const [days, setDays] = useState(7);
  const [stage, setStage] = useState('');
  const [userId, setUserId] = useState('');
  const [open, setOpen] = useState<{ id: string; content: boolean } | null>(null);

  const filters = `&days=${days}${stage ? `&name=${encodeURIComponent(stage)}` : ''}${userId ? `&user_id=${encodeURIComponent(userId)}` : ''}`;
  const list = useAdminRead<{ results: TraceSummary[] }>(open ? null : `traces?page=${page}${filters}`, state);
  const detail = useAdminRead<TraceDetailData>(open ? `traces/${encodeURIComponent(open.id)}?content=${open.content}` : null, state);

  if (open) {
    return detail.data && detail.data.id === open.id ? (
      <TraceDetail
        trace={detail.data}
        canSeeContent={state.capabilities.includes('traces:content')}
        onShowContent={() => setOpen({ id: open.id, content: true })}
        onBack={() => setOpen(null)}
      />
    ) : (
      <p role="status">Carregando…</p>
    );
  }

  const results = list.data?.results ?? [];
  return (
    <>
      <SearchBar
        label="Filtrar pelo ID do usuário"
        placeholder="ID do usuário"
        onSubmit={(text) => {
          setUserId(text);
          setPage(1);
        }}
      />
      <div className="admin-row">
        <label className="admin-field">
          Período
          <select
            value={days}
            onChange={(event) => {
              setDays(Number(event.target.value));
              setPage(1);
            }}
          >
            {PERIODS.map((period) => (
              <option key={period.days} value={period.days}>
                {period.label}
              </option>
            ))}
          </select>
        </label>
        <label className="admin-field">
          Etapa
          <select
            value={stage}
            onChange={(event) => {
              setStage(event.target.value);
              setPage(1);
            }}
          >
            <option value="">Todas</option>
            {STAGES.map((name) => (
              <option key={name} value={name}>
                {name}
              </option>
            ))}
          </select>
        </label>
      </div>
      {list.loading && <p role="status">Carregando…</p>}
      <p>{costSummary(results)}</p>
      <ul className="admin-list">
        {results.map((trace) => (
          <li key={trace.id}>
            <button type="button" className="admin-card" onClick={() => setOpen({ id: trace.id, content: false })}>
              <strong>{trace.name || 'Operação'}</strong>
              <span>{dateTimeText(trace.timestamp)}</span>
              <span>{secondsText(trace.latency, 'Tempo não informado')}</span>
              <span>{moneyText(trace.totalCost)}</span>
            </button>
          </li>
        ))}
      </ul>
      <Pager page={page} busy={state.busy} hasNext={hasNextPage(page, results.length)} onPage={setPage} />
    </>
  );
}
