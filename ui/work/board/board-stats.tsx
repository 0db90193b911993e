import { durationText, type BoardStats } from './board-model';

export function BoardStatsStrip({ stats }: { stats: BoardStats }) {
  const items: [value: string, label: string][] = [
    [String(stats.sprints_finalized ?? 0), 'sprints finalizados'],
    [String(stats.cards_completed_total ?? 0), 'tarefas concluídos'],
    [String(stats.cards_completed_week ?? 0), 'esta semana'],
    [durationText(stats.hunt_minutes_total ?? 0), 'em Sessões de foco'],
    [`${stats.streak_days ?? 0}d`, 'streak'],
  ];
  return (
    <dl className="board-stats" aria-label="Estatísticas do board">
      {items.map(([value, label]) => (
        <div key={label} className="board-stats__item">
          <dt>{label}</dt>
          <dd>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
