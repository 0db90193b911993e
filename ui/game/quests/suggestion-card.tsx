import { useState } from 'react';
import { recurrenceLabel } from '../shared/recurring-progress';
import { Detail } from './quest-card';
import type { Suggestion } from './quest-records';
import { templateText } from './quest-texts';

interface SuggestionCardProps {
  suggestion: Suggestion;
  approving: boolean;
  locked: boolean;
  onFeedback: () => void;
  onApprove: () => void;
  onDiscard: () => void;
}

export function SuggestionCard({ suggestion, approving, locked, onFeedback, onApprove, onDiscard }: SuggestionCardProps) {
  const [expanded, setExpanded] = useState(false);
  return (
    <article className="quest-card quest-card--suggestion" aria-label={suggestion.title}>
      <button type="button" className="quest-card__toggle" aria-expanded={expanded} onClick={() => setExpanded(!expanded)}>
        <span className="quest-card__title">{suggestion.title}</span>
        <span className="quest-muted">{recurrenceLabel(suggestion.recurrence)}</span>
        {suggestion.description && (
          <span className={expanded ? 'quest-card__body' : 'quest-card__body quest-clamp-1'}>{suggestion.description}</span>
        )}
      </button>
      {expanded && (
        <dl className="quest-card__details">
          <Detail term="Objetivo/dia" value={suggestion.objective_per_day ?? ''} />
          <Detail term="Template" value={templateText(suggestion)} />
          <Detail term="Labels" value={suggestion.card_labels || '·'} />
          <Detail term="Duração" value={`${suggestion.duration_days ?? ''} dias`} />
        </dl>
      )}
      <div className="quest-actions">
        <button type="button" className="ov-button quest-small" disabled={locked} onClick={onFeedback}>Dar feedback</button>
        <button type="button" className="ov-button ov-button--primary quest-small" disabled={locked} aria-busy={approving} onClick={onApprove}>
          {approving && <span className="ov-spinner quest-spinner" aria-hidden="true" />}
          Aprovar e criar
        </button>
        <button type="button" className="ov-button quest-small" disabled={locked} onClick={onDiscard}>Descartar</button>
      </div>
    </article>
  );
}
