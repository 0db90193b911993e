import { knowOf, MASTERY, masteryClass, observed } from '../knowledge-tree/mastery';
import type { Concept } from './study-records';
import { percent } from './study-rules';

/** The six weakest concepts of the track. */
export function MasteryCard({ concepts, onTree }: { concepts: Concept[]; onTree(): void }) {
  if (concepts.length === 0) return null;
  const weakest = [...concepts].sort((a, b) => knowOf(a) - knowOf(b)).slice(0, 6);
  return (
    <section className="study-box" aria-label="Domínio por conceito">
      <span className="study-kicker">
        DOMÍNIO POR CONCEITO{' '}
        <button type="button" className="study-link" onClick={onTree}>
          {' árvore'}
        </button>
      </span>
      <ul className="study-mastery">
        {weakest.map((concept) => (
          <li key={concept.name}>
            <span className="study-mastery__name">{concept.name}</span>
            <span className="study-mastery__track">
              <span className={`study-mastery__bar study-role--${MASTERY[masteryClass(concept)].role}`} style={{ width: `${knowOf(concept) * 100}%` }} />
            </span>
            <span className="study-mastery__value">{observed(concept) ? percent(concept.p_know) : '·'}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
