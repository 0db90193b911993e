import { RefreshCw } from 'lucide-react';
import { useMemo } from 'react';
import { Figure } from './analytics-figure';
import { fromMonth, pointSourceLabel, questTypeLabel, questTypeTone, TONE_COLOUR } from './analytics-rules';
import type { AnalyticsSummary } from './analytics-summary';
import { PieChart } from './pie-chart';
import { UplotChart } from './uplot-chart';

const RECURRING_SHOWN = 5;
const SOURCES_SHOWN = 8;

const barTone = (progress: number) => (progress >= 100 ? 'ok' : progress >= 50 ? 'gold' : 'accent');
const statusTone = (status: string) => (status === 'ACTIVE' ? 'ok' : status === 'COMPLETED' ? 'info' : 'neutral');

/** "Metas": figures, the type pie, the 30-day line, recurring progress and where the points come from. */
export function QuestsBlock({ quests, loading, onReload }: { quests: NonNullable<AnalyticsSummary['quests']>; loading: boolean; onReload: () => void }) {
  const types = Object.entries(quests.by_type ?? {});
  const timeline = quests.timeline ?? [];
  const sources = (quests.exp_sources ?? []).slice(0, SOURCES_SHOWN);
  const timelineChart = useMemo(() => {
    const points = quests.timeline ?? [];
    return {
      labels: points.map((point) => fromMonth(point.date)),
      series: [
        { label: 'Criadas', colour: 'var(--color-accent)', values: points.map((point) => point.created) },
        { label: 'Concluídas', colour: 'var(--ok)', values: points.map((point) => point.completed) },
      ],
    };
  }, [quests.timeline]);
  const sourcesChart = useMemo(() => {
    const shown = (quests.exp_sources ?? []).slice(0, SOURCES_SHOWN);
    return {
      labels: shown.map((source) => pointSourceLabel(source.source)),
      series: [{ label: 'Total', colour: 'var(--color-accent)', values: shown.map((source) => source.exp), format: (v: number) => `${v} pontos` }],
    };
  }, [quests.exp_sources]);

  return (
    <section className="analytics-block" aria-labelledby="analytics-quests-title">
      <header className="analytics-block__header">
        <h2 id="analytics-quests-title">Metas</h2>
        <button type="button" className="ov-button" onClick={onReload}>
          <RefreshCw size={16} aria-hidden="true" className={loading ? 'analytics-spin' : undefined} /> Atualizar
        </button>
      </header>
      <div className="analytics-cards">
        <Figure label="Total de Metas" value={quests.total_quests ?? 0} />
        <Figure label="Taxa de Conclusão" value={quests.completion_rate ?? 0} suffix="%" tone="ok" />
        <Figure label="Recorrentes Ativas" value={quests.active_recurring ?? 0} />
        <Figure label="pontos Média/Meta" value={quests.avg_reward ?? 0} tone="accent" />
      </div>
      <div className="analytics-grid">
        <div className="analytics-panel" data-chart="quest-types">
          <h3>Distribuição por tipo</h3>
          {types.length === 0 ? (
            <p className="analytics-note">Nenhuma meta registrada</p>
          ) : (
            <>
              <PieChart
                description="Metas por tipo"
                slices={types.map(([type, count]) => ({ label: questTypeLabel(type), value: count, colour: TONE_COLOUR[questTypeTone(type)] }))}
              />
              <ul className="analytics-legend">
                {types.map(([type, count]) => (
                  <li key={type}>
                    <span className="analytics-dot" style={{ background: TONE_COLOUR[questTypeTone(type)] }} aria-hidden="true" />
                    {questTypeLabel(type)}: {count}
                  </li>
                ))}
              </ul>
            </>
          )}
        </div>
        <div className="analytics-panel" data-chart="quest-timeline">
          <h3>Timeline de metas · 30 dias</h3>
          {timeline.length === 0 ? (
            <p className="analytics-note">Nenhum dado disponível</p>
          ) : (
            <UplotChart kind="line" description="Metas criadas e concluídas por dia" {...timelineChart} />
          )}
        </div>
        <div className="analytics-panel">
          <h3>Progresso recorrentes</h3>
          {(quests.recurring_progress ?? []).length === 0 ? (
            <p className="analytics-note">Nenhuma meta recorrente</p>
          ) : (
            <ul className="analytics-bars">
              {(quests.recurring_progress ?? []).slice(0, RECURRING_SHOWN).map((quest, index) => (
                <li key={`${quest.title}-${index}`}>
                  <span className="analytics-bars__title">
                    {quest.title} <span className="analytics-note">{quest.current}/{quest.total}</span>
                  </span>
                  <span className="analytics-meter">
                    <span style={{ width: `${Math.min(quest.progress, 100)}%`, background: TONE_COLOUR[barTone(quest.progress)] }} />
                  </span>
                  <span>{quest.progress}%</span> <span className={`analytics-tone-${statusTone(quest.status)}`}>{quest.status}</span>
                </li>
              ))}
            </ul>
          )}
        </div>
        <div className="analytics-panel" data-chart="point-sources">
          <h3>{sources.length === 0 ? 'Fontes de pontos' : 'De onde vem o pontos'}</h3>
          {sources.length === 0 ? (
            <p className="analytics-note">Nenhum registro</p>
          ) : (
            <>
              <UplotChart kind="bars" description="Pontos por fonte" {...sourcesChart} />
              <ul className="analytics-legend">
                {sources.map((source) => (
                  <li key={source.source}>
                    {pointSourceLabel(source.source)} <span className="analytics-tone-ok">+{source.exp}</span>
                  </li>
                ))}
              </ul>
            </>
          )}
        </div>
      </div>
    </section>
  );
}
