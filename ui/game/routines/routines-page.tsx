import { lazy, Suspense } from 'react';
import { useTrackSwitches, type Track } from './use-track-switches';
import './routines.css';

const QuestLog = lazy(() => import('../quests/quest-log'));

interface RoutinesPageProps {
  studyOn?: boolean;
  onTracksChanged?: () => unknown;
  onGo: (route: string) => void;
  /** The quest log's opening tab: "recurring" unless the route asked for the active quests. */
  questTab?: 'recurring' | 'active';
}

/** What the service does on a schedule, each with the switch it obeys. */
export default function RoutinesPage({ studyOn = false, onTracksChanged = () => undefined, onGo, questTab = 'recurring' }: RoutinesPageProps) {
  const { tracks, changing, error, toggle } = useTrackSwitches(studyOn, onTracksChanged);
  return (
    <section className="routines" data-tesseract-panel aria-labelledby="ov-page-heading">
      <p className="routines-note">
        Rotinas rodam sem você pedir. Cada uma aqui tem um interruptor que o servidor respeita: pausada, ela para de gerar
        trabalho até você ligá-la de novo.
      </p>
      {studyOn && (
        <section className="routines-block" aria-label="Lição do dia">
          <h2 className="routines-heading">LIÇÃO DO DIA · TODO DIA ÀS 7H</h2>
          <p className="routines-text">
            Uma lição nova por trilha ligada, no nível em que você está. Pausar não apaga nada: o nível e o histórico ficam.
          </p>
          {error && <p className="routines-error" role="alert">{error}</p>}
          <TrackList tracks={tracks} failed={error !== '' && tracks === null} changing={changing} onToggle={toggle} onGo={onGo} />
        </section>
      )}
      <section className="routines-block" aria-label="Metas recorrentes">
        <h2 className="routines-heading">METAS RECORRENTES · CARTÃO NO QUADRO A CADA DIA PREVISTO</h2>
        <p className="routines-text">
          Cada meta ligada vira um cartão no quadro no dia certo (e no dia anterior, para você ver antes). Pausar para de criar
          cartões; retomar volta de onde parou.
        </p>
        <Suspense fallback={<p className="routines-text">Lendo as metas…</p>}>
          <QuestLog key={questTab} initialTab={questTab} />
        </Suspense>
      </section>
    </section>
  );
}

interface TrackListProps {
  tracks: Track[] | null;
  failed: boolean;
  changing: ReadonlySet<string>;
  onToggle: (track: Track) => void;
  onGo: (route: string) => void;
}

function TrackList({ tracks, failed, changing, onToggle, onGo }: TrackListProps) {
  if (tracks === null) return failed ? null : <p className="routines-text">Lendo as trilhas…</p>;
  if (tracks.length === 0) {
    return (
      <p className="routines-text">
        Nenhuma trilha ainda.{' '}
        <button type="button" className="routines-link" onClick={() => onGo('study')}>
          Criar a primeira em Estudo
        </button>
        .
      </p>
    );
  }
  return (
    <ul className="routines-tracks">
      {tracks.map((track) => {
        const on = track.status === 'ACTIVE';
        const busy = changing.has(track.id);
        return (
          <li key={track.id} className="routines-track">
            <button type="button" className="routines-track__open" onClick={() => onGo(`study/${track.id}`)}>
              <span className="routines-track__title">{track.title}</span>
              <span className="routines-text">
                Nível {track.level ?? 1}
                {on ? '' : ' · sem lição nova enquanto pausada'}
              </span>
            </button>
            <button
              type="button"
              role="switch"
              aria-checked={on}
              aria-label={`Lição do dia de ${track.title}`}
              className="routines-switch"
              disabled={busy}
              onClick={() => onToggle(track)}
            >
              {busy ? '…' : on ? 'Ligada' : 'Pausada'}
            </button>
          </li>
        );
      })}
    </ul>
  );
}
