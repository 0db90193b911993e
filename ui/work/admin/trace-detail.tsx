import { ArrowLeft } from 'lucide-react';
import { dateTimeText, moneyText, secondsText, stepBarLabel, stepBars } from './admin-rules';

type TraceStep = {
  id: string;
  name?: string;
  type?: string;
  model?: string | null;
  startTime?: string | null;
  endTime?: string | null;
  latency?: number | null;
  timeToFirstToken?: number | null;
  inputCost?: number | null;
  outputCost?: number | null;
  inputUsage?: number | null;
  outputUsage?: number | null;
  usage?: { input?: number | null; output?: number | null } | null;
  level?: string;
  input?: string;
  output?: string;
};
export type TraceDetailData = { id: string; name?: string | null; totalCost?: number | null; userId?: string | null; steps?: TraceStep[] };

const count = (own: number | null | undefined, fallback: number | null | undefined) => String(own ?? fallback ?? '…');

interface TraceDetailProps {
  trace: TraceDetailData;
  canSeeContent: boolean;
  onShowContent(): void;
  onBack(): void;
}

export function TraceDetail({ trace, canSeeContent, onShowContent, onBack }: TraceDetailProps) {
  const steps = [...(trace.steps ?? [])].sort((a, b) => String(a.startTime ?? '').localeCompare(String(b.startTime ?? '')));
  const bars = stepBars(steps);
  return (
    <article className="admin-detail" aria-label={trace.name || 'Operação'}>
      <button type="button" className="ov-button" onClick={onBack}>
        <ArrowLeft size={14} aria-hidden="true" /> Voltar
      </button>
      <h3>{trace.name || 'Operação'}</h3>
      <p>Custo total: {moneyText(trace.totalCost)}</p>
      <p>Usuário: {trace.userId || 'Não associado'}</p>
      {canSeeContent && (
        <button type="button" className="ov-button" onClick={onShowContent}>
          Ver conteúdo (auditado)
        </button>
      )}
      <ol className="admin-steps">
        {steps.map((step, index) => {
          const bar = bars[index];
          return (
            <li key={step.id} className="admin-step">
              {bar && (
                <div className="admin-bar" role="img" aria-label={stepBarLabel(step.name ?? '', step.latency)}>
                  <span
                    className={`admin-bar__fill${step.level === 'ERROR' ? ' admin-bar__fill--bad' : ''}`}
                    style={{ left: `${bar.left}%`, width: `${bar.width}%` }}
                  />
                </div>
              )}
              <strong>{step.name}</strong>
              <span className="admin-muted">
                {step.type} · {step.model || 'Sem modelo'} · {dateTimeText(step.startTime)}
              </span>
              <span>
                Entrada: {moneyText(step.inputCost)} · Saída: {moneyText(step.outputCost)}
              </span>
              <span>
                Tempo: {secondsText(step.latency, 'Não informado')} · Primeiro texto: {secondsText(step.timeToFirstToken, 'Não informado')}
              </span>
              <span>
                Tokens: {count(step.inputUsage, step.usage?.input)} / {count(step.outputUsage, step.usage?.output)}
              </span>
              {step.input !== undefined && step.input !== null && (
                <details>
                  <summary>Entrada e saída</summary>
                  <pre className="admin-pre">{step.input}</pre>
                  <pre className="admin-pre">{step.output}</pre>
                </details>
              )}
            </li>
          );
        })}
      </ol>
    </article>
  );
}
