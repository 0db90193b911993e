import type { StudyTrack } from './study-records';
import { LevelBar } from './level-bar';
import { levelLabel, trackCardLine, waitingChip, waitingLessons } from './study-rules';

interface TrackListProps {
  tracks: StudyTrack[];
  labels: Record<string, string>;
  formOpen: boolean;
  onOpen(track: StudyTrack): void;
}

/** One card per active track, in list order. */
export function TrackList({ tracks, labels, formOpen, onOpen }: TrackListProps) {
  const active = tracks.filter((track) => track.status === 'ACTIVE');
  if (active.length === 0) {
    return formOpen ? null : <p className="study-muted">Nenhuma trilha ativa. Cada trilha nova vira uma estante neste corredor.</p>;
  }
  return (
    <ul className="study-cards" aria-label="Trilhas ativas">
      {active.map((track) => {
        const waiting = waitingLessons(track);
        return (
          <li key={String(track.id)}>
            <button type="button" className={`study-card${waiting > 0 ? ' study-card--waiting' : ''}`} onClick={() => onOpen(track)}>
              <span className="study-card__head">
                <span className="study-card__title">{track.title}</span>
                {waiting > 0 && <span className="study-chip study-chip--warn">{waitingChip(waiting)}</span>}
              </span>
              <LevelBar level={track.level} />
              <span className="study-card__line">{trackCardLine(track, levelLabel(labels, track.level))}</span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}
