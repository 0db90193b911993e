import type { StudyLesson, StudyTrack } from './study-records';
import { isOverdue, levelLabel, waitingLessons } from './study-rules';

interface LessonCardProps {
  lesson: StudyLesson;
  labels: Record<string, string>;
  number: number | null;
  sourceCount: number;
  now: Date;
  onStart(): void;
  onTree(): void;
}

export function LessonOfTheDay({ lesson, labels, number, sourceCount, now, onStart, onTree }: LessonCardProps) {
  const overdue = isOverdue(lesson, now);
  const questions = lesson.questions?.length ?? 0;
  const label = levelLabel(labels, lesson.level).toUpperCase();
  return (
    <section className="study-box study-box--lesson" aria-label="Lição do dia">
      <span className="study-kicker">{`${overdue ? 'LIÇÃO ATRASADA' : 'LIÇÃO DO DIA'} · NÍVEL ${lesson.level}: ${label}`}</span>
      {overdue && <p className="study-warn">{`Pendente desde ${lesson.lesson_date}. A próxima será criada após você concluir esta.`}</p>}
      <h3 className="study-box__title">{lesson.title}</h3>
      <p>
        {`${questions} questões no seu nível`}
        {sourceCount > 0 && `, geradas a partir das suas ${sourceCount} fonte(s)`}
        {'. Seu nível sobe com 80% de acerto e diminui abaixo de 50%.'}
      </p>
      <ul className="study-facts">
        <li>{`${questions} questões`}</li>
        <li>{`até +${lesson.level * 25} pontos · +1 INT`}</li>
        {sourceCount > 0 && <li>{`${sourceCount} fontes`}</li>}
      </ul>
      <div className="study-row">
        <button type="button" className="ov-button ov-button--primary" onClick={onStart}>
          {number ? `Começar lição · ${number}ª` : 'Começar lição'}
        </button>
        <button type="button" className="ov-button" onClick={onTree}>
          Árvore de conhecimento
        </button>
      </div>
    </section>
  );
}

interface NoLessonProps {
  track: StudyTrack;
  tracks: StudyTrack[];
  labels: Record<string, string>;
  busy: boolean;
  onGenerate(): void;
  onTree(): void;
  onOpenTrack(track: StudyTrack): void;
}

export function NoPendingLesson({ track, tracks, labels, busy, onGenerate, onTree, onOpenTrack }: NoLessonProps) {
  const others = tracks.filter((other) => other.status === 'ACTIVE' && String(other.id) !== String(track.id) && waitingLessons(other) > 0);
  return (
    <section className="study-box" aria-label="Nenhuma lição pendente">
      <p>
        Nenhuma lição pendente <strong>nesta trilha</strong>.
      </p>
      {others.length > 0 && (
        <div className="study-row">
          <span>{others.length === 1 ? 'Mas uma lição espera em outra trilha:' : `Mas ${others.length} lições esperam em outras trilhas:`}</span>
          {others.map((other) => (
            <button key={String(other.id)} type="button" className="study-chip study-chip--warn study-chip--button" onClick={() => onOpenTrack(other)}>
              {other.title}
            </button>
          ))}
        </div>
      )}
      <p>{`A próxima chega às 7h: no nível ${track.level} (${levelLabel(labels, track.level)}). Ou peça agora, se quiser adiantar.`}</p>
      <div className="study-row">
        <button type="button" className="ov-button ov-button--primary" disabled={busy} onClick={onGenerate}>
          {busy ? 'orvel prepara a lição…' : 'Gerar próxima lição agora'}
        </button>
        <button type="button" className="ov-button" onClick={onTree}>
          Árvore de conhecimento
        </button>
      </div>
      {busy && <p className="study-muted">Você pode acompanhar a preparação acima.</p>}
    </section>
  );
}
