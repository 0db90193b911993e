import { minutesText, sameId, statusLabel, type Id, type ProjectSummary } from './project-model';

interface ProjectListProps {
  projects: readonly ProjectSummary[];
  selectedId: Id | null;
  loading: boolean;
  onRefresh(): void;
  onSelect(id: Id): void;
}

export function ProjectList({ projects, selectedId, loading, onRefresh, onSelect }: ProjectListProps) {
  return (
    <>
      <header className="project-list__header">
        <h2 className="project-list__title">PROJETOS ({projects.length})</h2>
        <button type="button" className="project-icon-button" aria-label="Atualizar projetos" onClick={onRefresh}>
          <span aria-hidden="true" className={loading ? 'project-spin' : undefined}>
            ↻
          </span>
        </button>
      </header>
      {projects.length > 0 && (
        <ul className="project-list">
          {projects.map((entry) => {
            const current = sameId(entry.id, selectedId);
            return (
              <li key={String(entry.id)}>
                <button
                  type="button"
                  className={`project-list__entry${current ? ' project-list__entry--current' : ''}`}
                  aria-current={current || undefined}
                  onClick={() => onSelect(entry.id)}
                >
                  <span className="project-list__name">{entry.name}</span>
                  <span className="project-list__meta">{statusLabel(entry.status)}</span>
                  <span className="project-list__meta">
                    nv {entry.level ?? '—'} · {entry.level_label || 'rótulo indisponível'}
                  </span>
                  <span className="project-list__meta">{minutesText(entry.total_minutes)}</span>
                </button>
              </li>
            );
          })}
        </ul>
      )}
    </>
  );
}
