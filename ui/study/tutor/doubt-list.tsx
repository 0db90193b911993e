import type { Doubt } from './tutor-records';
import './tutor.css';

const EXCERPT_CHARS = 90;

export const doubtExcerpt = (excerpt = '') => (excerpt.length > EXCERPT_CHARS ? `${excerpt.slice(0, EXCERPT_CHARS)}…` : excerpt);

/** The lesson's doubts; choosing one opens it in the tutor as an existing doubt. */
export function DoubtList({ doubts, onOpen }: { doubts: Doubt[]; onOpen(doubt: Doubt): void }) {
  return (
    <ul className="tutor-doubts" aria-label="Dúvidas">
      {doubts.map((doubt) => {
        const saved = doubt.review_item_id != null && doubt.review_item_id !== '';
        return (
          <li key={String(doubt.id)}>
            <button type="button" className="tutor-doubt" onClick={() => onOpen(doubt)}>
              {doubt.excerpt && <span>{`"${doubtExcerpt(doubt.excerpt)}"`}</span>}
              {doubt.question && <strong>{doubt.question}</strong>}
              <span className={saved ? 'tutor-doubt__state study-role-text--ok' : 'tutor-doubt__state'}>
                {saved ? 'respondida · guardada para revisão' : 'respondida'}
              </span>
            </button>
          </li>
        );
      })}
    </ul>
  );
}
