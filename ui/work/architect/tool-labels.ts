export type ToolKind = 'read' | 'write' | 'other';

const TOOLS: Record<string, readonly [label: string, kind: ToolKind]> = {
  get_player_status: ['Seu dia', 'read'],
  check_stamina: ['Energia', 'read'],
  get_shadow_army: ['Automações', 'read'],
  list_shadows: ['Automações', 'read'],
  list_active_quests: ['Metas ativas', 'read'],
  list_skills: ['Habilidades', 'read'],
  get_exp_log: ['Histórico de pontos', 'read'],
  query_events: ['Atividades', 'read'],
  check_daily_survival: ['Atividade diária', 'read'],
  get_active_penalties: ['Ajustes de progresso', 'read'],
  list_inventory: ['Mochila', 'read'],
  list_recurring_quests: ['Metas recorrentes', 'read'],
  list_shadow_missions: ['Missões', 'read'],
  view_board: ['Tarefas', 'read'],
  view_sprints: ['Sprints', 'read'],
  find_cards_by_due: ['Tarefas por prazo', 'read'],
  get_overdue_cards: ['Tarefas atrasadas', 'read'],
  study_ask: ['Estudo: consulta às fontes', 'read'],
  study_guide: ['Estudo: guia de estudo', 'read'],
  study_status: ['Estudo: trilhas e fontes', 'read'],
  create_card: ['Criar tarefa', 'write'],
  update_card: ['Atualizar tarefa', 'write'],
  delete_card: ['Remover tarefa', 'write'],
  finalize_sprint: ['Finalizar sprint', 'write'],
  scan_meetings_for_cards: ['Reuniões → tarefas', 'write'],
  list_recent_meetings: ['Reuniões recentes', 'other'],
  get_meeting_summary: ['Resumo de reunião', 'other'],
  study_add_source: ['Estudo: adicionar fonte', 'other'],
  study_quiz: ['Estudo: quiz', 'other'],
  study_flashcards: ['Estudo: flashcards', 'other'],
};

// Own properties only: a tool named "constructor" is just an unknown tool.
const entry = (name: string) => (Object.hasOwn(TOOLS, name) ? TOOLS[name] : undefined);

export const toolLabel = (name: string) => entry(name)?.[0] ?? 'Consultando dados';
export const toolKind = (name: string): ToolKind => entry(name)?.[1] ?? 'other';

/** A write tool's result reads as a success when it says so. */
export const isSuccessResult = (result: string) => result.includes('✅') || /criad|atualizad|movid|finalizad/i.test(result);

export const QUICK_PROMPTS = ['Status', 'Resumo do board', 'Cards atrasados', 'O que concluí esta semana?', 'Extrai tarefas das reuniões'];
