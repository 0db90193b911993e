import type { OneTimeQuest } from './quest-records';
import { deadlineText, entriesText, typeBadge } from './quest-texts';
import { Meter } from '../shared/meter';
import { Badge } from '../shared/badge';

interface QuestCardProps {
  quest: OneTimeQuest;
  expanded: boolean;
  onToggle: () => void;
  now: number;
}

export function QuestCard({ quest, expanded, onToggle, now }: QuestCardProps) {
  const badge = typeBadge(quest.quest_type);
  const deadline = deadlineText(quest, now);
  const body = quest.description || quest.objective || '';
  const total = quest.progress_total ?? 0;
  const percent = total > 0 ? Math.round(((quest.progress_current ?? 0) / total) * 100) : null;
  const extras = entriesText(quest.reward_extra);
  const penalty = entriesText(quest.penalty);
  return (
    <article className={`quest-card${deadline?.overdue ? ' quest-card--overdue' : ''}`}>
      <button type="button" className="quest-card__toggle" aria-expanded={expanded} onClick={onToggle}>
        <span className="quest-card__head">
          <Badge tone={badge.tone}>{badge.label}</Badge>
          {deadline && (
            <span className={deadline.overdue ? 'quest-tone-bad' : 'quest-muted'}>
              {deadline.overdue && <span aria-hidden="true">⚠ </span>}
              {deadline.text}
            </span>
          )}
        </span>
        <span className="quest-card__title">{quest.title}</span>
        {body && <span className={expanded ? 'quest-card__body' : 'quest-card__body quest-clamp-2'}>{body}</span>}
      </button>
      {percent !== null && <Meter percent={percent} label={`Progresso de ${quest.title ?? 'meta'}`} />}
      <span className="quest-card__reward">+{quest.reward_exp ?? 0} pontos</span>
      {expanded && (
        <dl className="quest-card__details">
          {quest.objective && quest.objective !== quest.description && <Detail term="Objetivo" value={quest.objective} />}
          {extras && <Detail term="Extras" value={extras} />}
          {penalty && <Detail term="Penalidade" value={penalty} />}
          {quest.completed_at && (
            <p className="quest-muted">Concluída em: {new Date(quest.completed_at).toLocaleString('pt-BR')}</p>
          )}
          <p className="quest-muted">ID: {quest.id.slice(0, 8)}</p>
        </dl>
      )}
    </article>
  );
}

export function Detail({ term, value }: { term: string; value: string }) {
  return (
    <div className="quest-detail">
      <dt>{term}</dt>
      <dd>{value}</dd>
    </div>
  );
}
