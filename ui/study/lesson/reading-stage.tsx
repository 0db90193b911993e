import { forwardRef, useState, type ReactNode } from 'react';
import { BookOpen, FileText, Maximize2, Minimize2, PenLine, Sparkles, Sun, Video, File as FileIcon, Type } from 'lucide-react';
import { StudyText } from '../text/study-text';
import { StudyFigure } from '../text/figures/study-figure';
import type { FigureRecord } from '../text/figures/figure-record';
import type { Concept, StudyLesson, TrackSource } from '../tracks/study-records';
import { levelLabel, sourceIcon } from '../tracks/study-rules';
import { knowOf, MASTERY, masteryClass, observed } from '../knowledge-tree/mastery';
import { loadReading, saveReading, zoomStep, type ReadingPrefs } from './lesson-storage';
import { NarrationPlayer } from './narration-player';

const SOURCE_ICONS = { document: FileText, video: Video, pen: PenLine, file: FileIcon };

interface ReadingStageProps {
  lesson: StudyLesson;
  trackTitle: string;
  concepts: Concept[];
  sources: TrackSource[];
  labels: Record<string, string>;
  userId: string | null;
  hasResult: boolean;
  immersive: boolean;
  onImmersive(on: boolean): void;
  onInk(): void;
  onAskAssistant(): void;
  onContinue(): void;
  onTree(): void;
  /** The doubts of this lesson, when there are any. */
  doubts?: ReactNode;
}

const dayMonth = (date: string | undefined) => (date && /^\d{4}-\d{2}-\d{2}/.test(date) ? `${date.slice(8, 10)}/${date.slice(5, 7)}` : '');

/** Reading a lesson: the tools, the spoken version, the article and a side column of what is at stake. */
export const ReadingStage = forwardRef<HTMLElement, ReadingStageProps>(function ReadingStage(props, articleRef) {
  const { lesson, trackTitle, concepts, sources, labels, userId, hasResult, immersive } = props;
  const [prefs, setPrefs] = useState<ReadingPrefs>(loadReading);
  const change = (next: ReadingPrefs) => {
    setPrefs(next);
    saveReading(next);
  };
  const questions = lesson.questions?.length ?? 0;
  const answered = hasResult || Boolean(lesson.answered_at);
  const weakest = [...concepts].sort((a, b) => knowOf(a) - knowOf(b)).slice(0, 5);
  const narrationKey = [lesson.id, lesson.title, lesson.level, lesson.content_md?.length ?? 0, JSON.stringify(lesson.figuras ?? []).length].join('|');
  const articleStyle = {
    fontSize: `${Math.round(16 * prefs.zoom * 10) / 10}px`,
    lineHeight: 1.7,
    fontFamily: prefs.serif ? "Georgia, 'Times New Roman', serif" : undefined,
    filter: prefs.sepia ? 'sepia(0.35) brightness(0.95)' : undefined,
  };

  return (
    <div className="lesson-reading">
      <div className="lesson-main">
        <div className="lesson-tools" role="toolbar" aria-label="Ferramentas de leitura">
          <button type="button" className="ov-button" title="Diminuir o texto" onClick={() => change({ ...prefs, zoom: zoomStep(prefs.zoom, -1) })}>
            A−
          </button>
          <button type="button" className="ov-button" title="Aumentar o texto" onClick={() => change({ ...prefs, zoom: zoomStep(prefs.zoom, 1) })}>
            A+
          </button>
          <button
            type="button"
            className="ov-button"
            aria-pressed={prefs.serif}
            title={prefs.serif ? 'Fonte sem serifa' : 'Fonte com serifa (leitura longa)'}
            onClick={() => change({ ...prefs, serif: !prefs.serif })}
          >
            <Type size={14} aria-hidden="true" /> Aa
          </button>
          <button
            type="button"
            className="ov-button"
            aria-pressed={prefs.sepia}
            title={prefs.sepia ? 'Sem filtro sépia' : 'Sépia: menos luz azul, leitura à noite'}
            aria-label={prefs.sepia ? 'Sem filtro sépia' : 'Sépia: menos luz azul, leitura à noite'}
            onClick={() => change({ ...prefs, sepia: !prefs.sepia })}
          >
            <Sun size={14} aria-hidden="true" />
          </button>
          <button
            type="button"
            className="ov-button"
            aria-pressed={immersive}
            title={immersive ? 'Sair da tela inteira (Esc)' : 'Tela inteira: leitura imersiva'}
            aria-label={immersive ? 'Sair da tela inteira (Esc)' : 'Tela inteira: leitura imersiva'}
            onClick={() => props.onImmersive(!immersive)}
          >
            {immersive ? <Minimize2 size={14} aria-hidden="true" /> : <Maximize2 size={14} aria-hidden="true" />}
          </button>
          <button type="button" className="ov-button" title="Escrever à mão sobre a lição" onClick={props.onInk}>
            <PenLine size={14} aria-hidden="true" />
            {' Anotar à mão'}
          </button>
          <button type="button" className="ov-button" onClick={props.onAskAssistant}>
            <Sparkles size={14} aria-hidden="true" />
            {' Perguntar ao Assistente'}
          </button>
        </div>
        <p className="study-muted">Travou num trecho? Selecione o texto: o Assistente explica exatamente aquilo.</p>
        <NarrationPlayer key={narrationKey} lessonId={String(lesson.id)} userId={userId} />
        <article className="lesson-article" ref={articleRef} style={articleStyle} aria-label={lesson.title}>
          <p className="study-row">
            <span className="study-chip">{`NÍVEL ${lesson.level} · ${levelLabel(labels, lesson.level).toUpperCase()}`}</span>
            <span className="study-mono">{`${dayMonth(lesson.lesson_date)}${sources.length > 0 ? ` · gerada das suas ${sources.length} fontes` : ''}`}</span>
          </p>
          <h2 className="lesson-article__title">{lesson.title}</h2>
          <StudyText text={lesson.content_md ?? ''} />
          {(lesson.figuras ?? []).map((figure, index) => (
            <StudyFigure key={index} figure={figure as FigureRecord} />
          ))}
        </article>
        <button type="button" className="ov-button ov-button--primary lesson-continue" onClick={props.onContinue}>
          <BookOpen size={14} aria-hidden="true" />
          {answered ? ' Ver a correção' : ` Ir para as ${questions} questões`}
        </button>
      </div>
      <aside className="lesson-side" aria-label={`Ao lado da lição de ${trackTitle}`}>
        <section className="study-box">
          <h3 className="study-kicker">CONCEITOS EM JOGO</h3>
          <ul className="study-mastery">
            {weakest.map((concept) => {
              const role = MASTERY[masteryClass(concept)].role;
              return (
                <li key={concept.name} className={`study-role-text--${role === 'neutral' ? 'muted' : role}`}>
                  <span>{concept.name}</span>
                  <span className="study-mastery__track">
                    <span className={`study-mastery__bar study-role--${role}`} style={{ width: `${Math.round(knowOf(concept) * 100)}%` }} />
                  </span>
                  <span className="study-mastery__value">{observed(concept) ? `${Math.round(knowOf(concept) * 100)}%` : '·'}</span>
                </li>
              );
            })}
          </ul>
          <button type="button" className="study-link" onClick={props.onTree}>
            {' árvore'}
          </button>
        </section>
        {props.doubts && (
          <section className="study-box">
            <h3 className="study-kicker">SUAS DÚVIDAS NESTA LIÇÃO</h3>
            {props.doubts}
          </section>
        )}
        {sources.length > 0 && (
          <section className="study-box">
            <h3 className="study-kicker">FONTES DA TRILHA</h3>
            <ul className="study-sources">
              {sources.map((source) => {
                const Icon = SOURCE_ICONS[sourceIcon(source.title)];
                return (
                  <li key={String(source.id)} className="lesson-source">
                    <Icon size={14} aria-hidden="true" /> {source.title}
                  </li>
                );
              })}
            </ul>
          </section>
        )}
      </aside>
    </div>
  );
});
