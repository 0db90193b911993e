import { AlertTriangle, ArrowDown, ArrowUp, Minus, Shield } from 'lucide-react';
import type { StudyLesson } from './study-records';
import { studyDuration } from './study-rules';

const OUTCOMES: Record<string, { icon: typeof ArrowUp; role: string }> = {
  LEVEL_UP: { icon: ArrowUp, role: 'ok' },
  HOLD: { icon: Minus, role: 'warn' },
  HOLD_CAP: { icon: Shield, role: 'gold' },
  LEVEL_DOWN: { icon: ArrowDown, role: 'bad' },
};

/** Answered lessons in list order; a row reopens that lesson's result. */
export function LessonHistory({ lessons, onReopen }: { lessons: StudyLesson[]; onReopen(lesson: StudyLesson): void }) {
  const answered = lessons.filter((lesson) => lesson.answered_at);
  if (answered.length === 0) return null;
  return (
    <section className="study-box" aria-labelledby="study-history">
      <h3 id="study-history" className="study-box__title">
        Histórico
      </h3>
      <ul className="study-history">
        {answered.map((lesson) => {
          const outcome = OUTCOMES[lesson.outcome ?? ''] ?? OUTCOMES.HOLD;
          const Icon = outcome.icon;
          return (
            <li key={String(lesson.id)}>
              <button type="button" className="study-history__row" title="Reabrir: dá para contestar um gabarito errado" onClick={() => onReopen(lesson)}>
                <span className="study-mono">{(lesson.lesson_date ?? '').slice(5)}</span>
                <span className="study-history__title">{lesson.title}</span>
                <span className="study-mono">{`${lesson.score_correct ?? 0}/${lesson.score_total ?? 0}`}</span>
                {lesson.study_seconds != null && <span className="study-muted">{studyDuration(lesson.study_seconds)}</span>}
                <span className={`study-role-text--${outcome.role}`} title={lesson.outcome ?? ''}>
                  <Icon size={14} aria-label={lesson.outcome ?? 'HOLD'} />
                </span>
                {lesson.questions?.some((question) => question.disputed) && (
                  <span className="study-role-text--warn" title="questão anulada">
                    <AlertTriangle size={14} aria-label="questão anulada" />
                  </span>
                )}
                <span className="study-mono">{`nv${lesson.level}`}</span>
              </button>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
