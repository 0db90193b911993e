import { focusBlocker, isTaskDone, minutesText, statusLabel, taskCardId, taskColumn, taskLabels, taskMinutes, taskTitle, type ProjectTask } from './project-model';

/** The project's tasks, each startable as a focus session unless something stands in the way. */
export function TaskList({ tasks, onFocus }: { tasks: readonly ProjectTask[]; onFocus(task: ProjectTask): void }) {
  if (tasks.length === 0) return <p className="project-empty">Nenhuma tarefa vinculada ainda. Crie uma tarefa ou adote um card do board.</p>;
  return (
    <ul className="project-tasks">
      {tasks.map((task, index) => {
        const title = taskTitle(task);
        const blocker = focusBlocker(task);
        const minutes = taskMinutes(task);
        return (
          <li key={taskCardId(task) ?? `task-${index}`} className="project-task">
            <span className={`project-task__title${isTaskDone(task) ? ' project-task__title--done' : ''}`}>{title}</span>
            <span className="project-task__status">{task.available === false ? 'Indisponível no board' : statusLabel(taskColumn(task))}</span>
            <span className="project-task__minutes">{minutes === undefined ? 'Tempo não informado' : `${minutesText(minutes)} de foco`}</span>
            {task.difficulty != null && <span className="project-task__difficulty">dificuldade {task.difficulty}</span>}
            {taskLabels(task).map((label) => (
              <span key={label} className="project-tag">
                {label}
              </span>
            ))}
            <button
              type="button"
              className="ov-button project-task__focus"
              aria-label={`Iniciar Sessão de foco em ${title}`}
              title={blocker ?? 'Abrir o seletor de duração'}
              disabled={blocker !== null}
              onClick={() => onFocus(task)}
            >
              <span aria-hidden="true">▶</span> Sessão de foco
            </button>
          </li>
        );
      })}
    </ul>
  );
}
