import { Loader2 } from 'lucide-react';
import { Badge } from '../shared/badge';
import { Meter } from '../shared/meter';
import { dayPercent } from '../shared/recurring-progress';
import { useWishQuests } from './use-wish-quests';
import { overallProgress, questLine, sinceText, wishBadge, type Wish } from './wish-texts';

interface WishCardProps {
  wish: Wish;
  questsVersion: number;
  onStatus: (status: string) => void;
  onDelete: () => void;
}

export function WishCard({ wish, questsVersion, onStatus, onDelete }: WishCardProps) {
  const quests = useWishQuests(wish.id, questsVersion);
  const badge = wishBadge(wish.status);
  const overall = quests ? overallProgress(quests) : null;
  return (
    <article className="wish-card" aria-label={wish.title}>
      <div className="wish-card__head">
        <Badge tone={badge.tone}>{badge.label}</Badge>
        {wish.created_at && <span className="wish-muted">{sinceText(wish.created_at)}</span>}
      </div>
      <h2 className="wish-card__title">{wish.title}</h2>
      {wish.description && <p className="wish-card__text">{wish.description}</p>}
      {wish.plan_summary && <p className="wish-card__plan">{wish.plan_summary}</p>}
      {quests === null ? (
        <p className="wish-muted" role="status">
          <Loader2 size={14} className="wish-spin" aria-hidden="true" /> Consultando as metas do desejo…
        </p>
      ) : quests.length === 0 ? (
        <p className="wish-muted">Nenhuma meta vinculada.</p>
      ) : (
        <ul className="wish-quests">
          {quests.map((quest) => (
            <li key={quest.id} className="wish-quest">
              <div className="wish-quest__head">
                <span>{quest.title}</span>
                <span className="wish-muted">
                  {quest.progress_current ?? 0}/{quest.progress_total ?? 0}
                </span>
              </div>
              <Meter percent={dayPercent(quest.progress_current, quest.progress_total)} label={`Progresso de ${quest.title ?? 'meta'}`} />
              <span className="wish-muted">{questLine(quest)}</span>
              {quest.objective_per_day && <span>{quest.objective_per_day}</span>}
            </li>
          ))}
        </ul>
      )}
      {overall && (
        <div className="wish-overall">
          <Meter percent={overall.percent} label={`Progresso de ${wish.title ?? 'desejo'}`} tone="gold" />
          <span>{overall.text}</span>
        </div>
      )}
      <div className="wish-actions">
        {wish.status === 'ACTIVE' && (
          <>
            <button type="button" className="ov-button wish-small" onClick={() => onStatus('PAUSED')}> Pausar</button>
            <button type="button" className="ov-button wish-small" onClick={() => onStatus('COMPLETED')}> Concluir</button>
          </>
        )}
        {wish.status === 'PAUSED' && (
          <button type="button" className="ov-button wish-small" onClick={() => onStatus('ACTIVE')}> Retomar</button>
        )}
        <button type="button" className="ov-button wish-small wish-danger" onClick={onDelete}> Apagar</button>
      </div>
    </article>
  );
}
