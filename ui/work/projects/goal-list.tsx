import { ProgressBar } from './progress-bar';
import { goalProgress, goalReached, minutesText, statusLabel, type ProjectGoal } from './project-model';

export function GoalList({ goals, total }: { goals: readonly ProjectGoal[]; total: number | null }) {
  if (goals.length === 0) return <p className="project-empty">Nenhuma meta ainda. Defina um total de foco e uma recompensa.</p>;
  return (
    <ul className="project-goals">
      {goals.map((goal, index) => {
        const reached = goalReached(goal);
        const target = goal.target_minutes;
        return (
          <li key={String(goal.id ?? index)} className={`project-goal${reached ? ' project-goal--reached' : ''}`}>
            <span className="project-goal__mark" aria-label={reached ? 'Meta alcançada' : 'Meta pendente'}>
              {reached ? '◆' : '◇'}
            </span>
            <span className="project-goal__title">{goal.title}</span>
            <span className="project-goal__status">{reached ? 'Alcançada' : statusLabel(goal.status || 'ACTIVE')}</span>
            <ProgressBar value={goalProgress(goal, total)} label={`Progresso da meta ${goal.title ?? ''}`} />
            <span>Alvo: {minutesText(target)} no total do projeto</span>
            <span>{typeof goal.reward_exp === 'number' ? `+${goal.reward_exp} pontos` : 'Recompensa não informada'}</span>
            {!reached && typeof target === 'number' && total !== null && <span>faltam {minutesText(Math.max(0, target - total))}</span>}
          </li>
        );
      })}
    </ul>
  );
}
