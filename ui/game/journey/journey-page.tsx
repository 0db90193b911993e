import { ActivityFeed } from './activity-feed';
import { JourneySheet } from './journey-sheet';
import { useJourney } from './use-journey';
import '../shared/meter.css';
import './journey.css';

/** The player's game sheet and the activity of the last two weeks. */
export default function JourneyPage({ onGo }: { onGo: (route: string) => void }) {
  const { sheet, sheetLoading, feed, category, setCategory, loadSheet, loadFeed } = useJourney();
  return (
    <section className="journey" data-tesseract-panel aria-labelledby="ov-page-heading">
      {sheet === null ? (
        <p className="journey-muted" role="status">Lendo a sua jornada…</p>
      ) : sheet.profile === null ? (
        <p role="alert">
          A ficha da conta não respondeu.{' '}
          <button type="button" className="ov-button" disabled={sheetLoading} onClick={() => void loadSheet()}>
            Tentar de novo
          </button>
        </p>
      ) : (
        <JourneySheet sheet={sheet} now={Date.now()} onGo={onGo} />
      )}
      <ActivityFeed feed={feed} category={category} onCategory={setCategory} onRetry={() => void loadFeed()} />
    </section>
  );
}
