import { ProgressBar } from './progress-bar';
import { minutesText, type Project } from './project-model';

const MAX_LEVEL = 10;

export function LevelCard({ project }: { project: Project }) {
  const level = project.level;
  const percent = project.progress_percent;
  const next =
    typeof level === 'number' && level >= MAX_LEVEL
      ? 'Nível máximo alcançado.'
      : typeof project.minutes_to_next === 'number'
        ? `Faltam ${minutesText(project.minutes_to_next)} para o próximo nível.`
        : 'Tempo para o próximo nível não informado.';
  return (
    <section className="project-level" aria-label="Nível do projeto">
      <p className="project-level__title">
        NÍVEL {level ?? '—'} · {project.level_label ? project.level_label.toUpperCase() : 'rótulo indisponível'}
      </p>
      <p className="project-level__total">
        <strong>{minutesText(project.total_minutes)}</strong> de foco registrado
      </p>
      <ProgressBar value={percent} label="Progresso para o próximo nível" />
      <p className="project-level__next">
        {next}
        {typeof percent === 'number' && <span className="project-level__percent"> {Math.round(percent)}%</span>}
      </p>
    </section>
  );
}
