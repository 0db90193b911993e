import { useState } from 'react';
import type { Flashcard } from './widget-data';

function FlashcardView({ card }: { card: Flashcard }) {
  const [showBack, setShowBack] = useState(false);
  return (
    <button type="button" className={showBack ? 'rr-flashcard rr-flashcard--back' : 'rr-flashcard'} onClick={() => setShowBack((b) => !b)}>
      <span className="rr-flashcard-side">{showBack ? 'resposta' : 'pergunta'}</span>
      <span className="rr-flashcard-text">{showBack ? card.back : card.front}</span>
    </button>
  );
}

export function FlashcardsWidget({ cards }: { cards: Flashcard[] }) {
  if (cards.length === 0) return null;
  return (
    <section className="rr-flashcards" aria-label="Flashcards">
      <div className="rr-widget-head">{`Flashcards (${cards.length}): clique para virar`}</div>
      <div className="rr-flashcard-grid">
        {cards.map((card, i) => <FlashcardView key={i} card={card} />)}
      </div>
    </section>
  );
}
