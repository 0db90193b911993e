import { ErrorPanel } from '../../foundation/components/error-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { StaleBanner } from '../../foundation/components/stale-banner';
import { errorMessage } from '../../foundation/errors/error-message';
import { PointsHistory } from '../../game/nucleo/points-history';
import { Figure } from './analytics-figure';
import { BoardNotesBlock } from './board-notes-block';
import { DownloadsSection } from './downloads-section';
import { QuestsBlock } from './quests-block';
import { useAnalytics } from './use-analytics';
import './analytics.css';

/** "Progresso": notes, points, quests, the board and the apps' downloads, in cards and charts. */
export default function AnalyticsPage() {
  const { data, stale, at, error, loading, log, reload } = useAnalytics();

  let body;
  if (!data && loading) body = <LoadingPanel message="orvel mede a jornada da sua conta…" />;
  else if (!data) body = <ErrorPanel title={errorMessage(error)} onRetry={() => void reload()} />;
  else {
    const notes = data.notes;
    body = (
      <>
        {(stale || error) && <StaleBanner at={stale ? at : null} onRetry={() => void reload()} />}
        <div className="analytics-cards">
          <Figure label="Total Notas" value={notes?.total ?? 0} />
          <Figure label="Fixadas" value={notes?.pinned_count ?? 0} />
          <Figure label="Categorias" value={Object.keys(notes?.by_category ?? {}).length} />
          <Figure label="Tags em Uso" value={(notes?.by_tag ?? []).length} />
        </div>
        {log && (
          <section className="analytics-block" aria-labelledby="analytics-points-title" data-chart="points">
            <h2 id="analytics-points-title">Pontos ao longo do tempo</h2>
            <PointsHistory logs={log} />
          </section>
        )}
        {data.quests && <QuestsBlock quests={data.quests} loading={loading} onReload={() => void reload()} />}
        <BoardNotesBlock trello={data.trello} notes={data.notes} />
      </>
    );
  }

  return (
    <section className="analytics-page ov-controls" data-tesseract-panel aria-label="Progresso">
      <DownloadsSection />
      {body}
    </section>
  );
}
