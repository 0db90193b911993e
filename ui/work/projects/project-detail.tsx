import { useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { GoalForm } from './goal-form';
import { GoalList } from './goal-list';
import { LevelCard } from './level-card';
import { LinkPanel, type LinkCards } from './link-panel';
import { ProjectForm } from './project-form';
import { entryMinutes, entryTime, entryTimeText, isAdoption, linkCandidates, minutesText, statusLabel, type Project, type ProjectTask } from './project-model';
import { TaskForm } from './task-form';
import { TaskList } from './task-list';

export type ChangeKind = 'project' | 'update' | 'task' | 'link' | 'goal';
const RECENT_SHOWN = 8;

interface ProjectDetailProps {
  project: Project;
  running: ChangeKind | null;
  /** Runs one change; resolves true when it succeeded. */
  runChange(kind: ChangeKind, request: () => Promise<unknown>, notice: string): Promise<boolean>;
  onFocusTask(task: ProjectTask, boardCards: LinkCards['cards']): void;
  askAvailable: boolean;
  onAsk(): void;
}

/** One project: its header, level, tasks, goals and recent focus. Its forms start closed for each project. */
export function ProjectDetail({ project, running, runChange, onFocusTask, askAvailable, onAsk }: ProjectDetailProps) {
  const [form, setForm] = useState<'edit' | 'task' | 'link' | 'goal' | null>(null);
  const [linkCards, setLinkCards] = useState<LinkCards>({ cards: [], loading: false, error: null });
  const tasks = project.tasks ?? [];
  const goals = project.goals ?? [];
  const entries = project.recent_entries ?? [];
  const total = typeof project.total_minutes === 'number' ? project.total_minutes : null;
  const toggle = (which: typeof form) => setForm((open) => (open === which ? null : which));

  async function loadCards() {
    setLinkCards((previous) => ({ ...previous, loading: true, error: null }));
    try {
      const board = await api.getBoard<{ columns?: { name?: string; cards?: LinkCards['cards'] }[] }>();
      setLinkCards({ cards: linkCandidates(board?.columns, []), loading: false, error: null });
    } catch (error) {
      setLinkCards({ cards: [], loading: false, error: errorMessage(error) || 'Falha ao carregar o board.' });
    }
  }

  const change = async (kind: ChangeKind, request: () => Promise<unknown>, notice: string) => {
    if (await runChange(kind, request, notice)) setForm(null);
  };

  return (
    <article className="project-detail" aria-labelledby="project-name">
      <header className="project-detail__header">
        <h2 id="project-name" className="project-detail__name">
          {project.name}
        </h2>
        <span className="project-tag">{statusLabel(project.status)}</span>
        <div className="project-detail__actions">
          <button type="button" className="ov-button" aria-expanded={form === 'edit'} onClick={() => toggle('edit')}>
            <span aria-hidden="true">✎</span> Editar
          </button>
          <button
            type="button"
            className="ov-button"
            title={askAvailable ? 'Enviar o contexto deste projeto ao Assistente' : 'Abrir o Assistente; o contexto não será enviado automaticamente'}
            onClick={onAsk}
          >
            <span aria-hidden="true">✦</span> Conversar com o Assistente
          </button>
        </div>
      </header>
      {project.description && <p className="project-detail__description">{project.description}</p>}
      {form === 'edit' && (
        <ProjectForm
          initial={{ name: project.name ?? '', description: project.description ?? '' }}
          submitLabel="Salvar projeto"
          busyLabel="Salvando…"
          busy={running === 'update'}
          onSubmit={(values) => void change('update', () => api.updateProject(project.id, values), 'Projeto atualizado.')}
          onCancel={() => setForm(null)}
        />
      )}
      <LevelCard project={project} />

      <section className="project-section" aria-labelledby="project-tasks">
        <header className="project-section__header">
          <h3 id="project-tasks">Tarefas ({tasks.length})</h3>
          <button
            type="button"
            className="ov-button"
            aria-expanded={form === 'link'}
            onClick={() => {
              if (form !== 'link') void loadCards();
              toggle('link');
            }}
          >
            <span aria-hidden="true">⛓</span> Vincular tarefa
          </button>
          <button type="button" className="ov-button" aria-expanded={form === 'task'} onClick={() => toggle('task')}>
            <span aria-hidden="true">+</span> Nova tarefa
          </button>
        </header>
        {form === 'link' && (
          <LinkPanel
            state={{ ...linkCards, cards: linkCandidates([{ cards: linkCards.cards }], tasks) }}
            busy={running === 'link'}
            onRefresh={() => void loadCards()}
            onLink={(cardId) => void change('link', () => api.linkProjectTask(project.id, cardId), 'Tarefa vinculada ao projeto.')}
            onCancel={() => setForm(null)}
          />
        )}
        {form === 'task' && (
          <TaskForm
            busy={running === 'task'}
            onSubmit={(task) => void change('task', () => api.createProjectTask(project.id, task), 'Tarefa criada no board e vinculada ao projeto.')}
            onCancel={() => setForm(null)}
          />
        )}
        <TaskList tasks={tasks} onFocus={(task) => onFocusTask(task, linkCards.cards)} />
      </section>

      <section className="project-section" aria-labelledby="project-goals">
        <header className="project-section__header">
          <h3 id="project-goals">Metas de foco ({goals.length})</h3>
          <button type="button" className="ov-button" aria-expanded={form === 'goal'} onClick={() => toggle('goal')}>
            <span aria-hidden="true">+</span> Nova meta
          </button>
        </header>
        {form === 'goal' && (
          <GoalForm
            total={total}
            busy={running === 'goal'}
            onSubmit={(goal) => void change('goal', () => api.createProjectGoal(project.id, goal), 'Meta criada.')}
            onCancel={() => setForm(null)}
          />
        )}
        <GoalList goals={goals} total={total} />
      </section>

      {entries.length > 0 && (
        <details className="project-section">
          <summary>Registros recentes de foco ({entries.length})</summary>
          <ul className="project-entries">
            {entries.slice(0, RECENT_SHOWN).map((entry, index) => (
              <li key={index}>
                {isAdoption(entry) ? 'Tempo adotado com a tarefa' : 'Sessão de foco'} · {minutesText(entryMinutes(entry))} · {entryTimeText(entryTime(entry))}
              </li>
            ))}
          </ul>
        </details>
      )}
    </article>
  );
}
