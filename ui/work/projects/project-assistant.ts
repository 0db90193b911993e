import { goalReached, minutesText, statusLabel, taskColumn, taskMinutes, taskTitle, type Project } from './project-model';

/** The request handed to the assistant to review a project; a goal counts as reached by its status or its time of achievement. */
export function projectAssistantRequest(project: Project): { title: string; message: string } {
  const name = project.name ?? '';
  const tasks = project.tasks ?? [];
  const goals = project.goals ?? [];
  const paragraphs = [
    `Quero revisar o projeto "${name}" e decidir os próximos passos.`,
    project.description ? `Descrição: ${project.description}` : null,
    `Situação: ${statusLabel(project.status)}; nível ${project.level ?? 'não informado'} (${project.level_label || 'rótulo indisponível'}); ${minutesText(project.total_minutes)} de foco.`,
    tasks.length > 0
      ? ['Tarefas:', ...tasks.map((task) => `- ${taskTitle(task)} (${statusLabel(taskColumn(task))}, ${minutesText(taskMinutes(task))})`)].join('\n')
      : 'Ainda não há tarefas vinculadas.',
    goals.length > 0
      ? [
          'Metas:',
          ...goals.map((goal) => `- ${goal.title ?? ''}: alvo ${minutesText(goal.target_minutes)}, ${goalReached(goal) ? 'alcançada' : 'em andamento'}`),
        ].join('\n')
      : 'Ainda não há metas.',
    'Analise o contexto e faça uma recomendação concisa. Não crie nem altere tarefas sem minha confirmação.',
  ];
  return { title: `Projeto: ${name}`, message: paragraphs.filter((paragraph) => paragraph !== null).join('\n\n') };
}
