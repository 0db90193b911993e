import { useState } from 'react';
import { dayPercent, recurrenceLabel } from '../shared/recurring-progress';
import { Meter } from '../shared/meter';
import { Badge } from '../shared/badge';
import { Detail } from './quest-card';
import type { RecurringQuest } from './quest-records';
import { daysProgressText, statusBadge, templateText } from './quest-texts';

interface RecurringCardProps {
  quest: RecurringQuest;
  onStatus: (status: string) => void;
  onDelete: () => void;
}

export function RecurringCard({ quest, onStatus, onDelete }: RecurringCardProps) {
  const [expanded, setExpanded] = useState(false);
  const badge = statusBadge(quest.status);
  const name = quest.title ?? 'meta';
  return (
    <article className="quest-card" aria-label={name}>
      <div className="quest-card__head">
        <button type="button" className="ov-button quest-small" aria-expanded={expanded} onClick={() => setExpanded(!expanded)}>
          {expanded ? 'Recolher' : 'Expandir'}
        </button>
        <span className="quest-card__title">{quest.title}</span>
        <Badge tone={badge.tone}>{badge.label}</Badge>
        <span className="quest-muted">{recurrenceLabel(quest.recurrence)}</span>
      </div>
      {quest.description && <p className={expanded ? 'quest-card__body' : 'quest-card__body quest-clamp-1'}>{quest.description}</p>}
      {expanded && (
        <dl className="quest-card__details">
          <Detail term="Objetivo/dia" value={quest.objective_per_day || '·'} />
          <Detail term="Template" value={templateText(quest)} />
          <Detail term="Labels" value={quest.card_labels || '·'} />
          <Detail term="Período" value={`${quest.start_date ?? ''} → ${quest.end_date ?? ''}`} />
        </dl>
      )}
      <div className="quest-progress">
        <span>Progresso</span>
        <span>{daysProgressText(quest)}</span>
      </div>
      <Meter percent={dayPercent(quest.progress_current, quest.progress_total)} label={`Progresso de ${name}`} />
      <div className="quest-actions">
        {quest.status === 'ACTIVE' && (
          <>
            <button type="button" className="ov-button quest-small" onClick={() => onStatus('PAUSED')}>Pausar</button>
            <button type="button" className="ov-button quest-small" onClick={() => onStatus('COMPLETED')}>Concluir</button>
          </>
        )}
        {quest.status === 'PAUSED' && (
          <button type="button" className="ov-button quest-small" onClick={() => onStatus('ACTIVE')}>Retomar</button>
        )}
        <button type="button" className="ov-button quest-small quest-danger" onClick={onDelete}>Deletar</button>
      </div>
    </article>
  );
}
