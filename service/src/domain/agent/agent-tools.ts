import type { ServiceContext } from '../../service-context';
import { BOARD_COLUMNS, createCard, openCards, readBoardStats } from '../board-cards';
import { finalizeSprint } from '../sprints';
import { readGameProfile } from '../game-profile';
import { HttpError } from '../../http/http-error';
import { sql } from '../../store/statements';
import { cardGroup, isOverdue } from './board-text';

export type ToolArgs = Record<string, unknown>;
type Tool = (ctx: ServiceContext, userId: string, args: ToolArgs) => string;

const COLUMN_MARKS: Record<string, string> = { 'To Do': '📋', Doing: '🟡', Done: '🟢' };

// A refusal of the board's own rules is the tool's answer, not a failure of the run.
function refusalText(error: unknown): string {
  if (!(error instanceof HttpError)) throw error;
  const detail = error.detail as unknown;
  if (typeof detail === 'string') return `⚠️ ${detail}`;
  if (detail && typeof detail === 'object' && 'message' in detail) {
    const { message, needed, stamina_current } = detail as { message: string; needed?: number; stamina_current?: number };
    return needed === undefined ? `⚠️ ${message}` : `⚠️ ${message} Custo ${needed}, disponível ${stamina_current}.`;
  }
  return '⚠️ A ação foi recusada.';
}

const viewBoard: Tool = (ctx, userId) => {
  const now = Date.now();
  const cards = openCards(ctx.db, userId);
  return BOARD_COLUMNS.map((column) =>
    cardGroup(COLUMN_MARKS[column.name], column.name, cards.filter((card) => card.list === column.name), now),
  ).join('\n\n');
};

const overdueCards: Tool = (ctx, userId) => {
  const now = Date.now();
  return cardGroup('⏰', 'Atrasadas', openCards(ctx.db, userId).filter((card) => isOverdue(card, now)), now);
};

const playerStatus: Tool = (ctx, userId) => {
  const profile = readGameProfile(ctx.db, userId);
  const stats = readBoardStats(ctx.db, userId);
  return [
    `# Seu dia`,
    `Energia: \`${'█'.repeat(Math.round((10 * profile.stamina_current) / profile.stamina_max)).padEnd(10, '░')}\` ${profile.stamina_current}/${profile.stamina_max} (${Math.round((100 * profile.stamina_current) / profile.stamina_max)}%)`,
    `⭐ LV: \`${profile.level}\` 🔥 SEQ: \`${stats.streak_days}\` ✅ SEM: \`${stats.cards_completed_week}\``,
  ].join('\n');
};

const viewSprints: Tool = (ctx, userId) => {
  const sprints = sql(ctx.db, 'SELECT finalized_at, cards_count FROM sprints WHERE user_id = ? ORDER BY id DESC LIMIT 5').all(userId) as {
    finalized_at: string;
    cards_count: number;
  }[];
  const stats = readBoardStats(ctx.db, userId);
  const lines = sprints.map((sprint, index) => `- Sprint ${stats.sprints_finalized - index}: ${sprint.cards_count} tarefa(s), ${sprint.finalized_at.slice(0, 10)}`);
  return [`**Sprints finalizadas**: ${stats.sprints_finalized}`, `Concluídas nesta semana: ${stats.cards_completed_week}`, ...lines].join('\n');
};

const makeCard: Tool = (ctx, userId, args) => {
  const title = String(args.title ?? '').trim().slice(0, 500);
  if (!title) return '⚠️ Informe o título da tarefa.';
  try {
    const { card, stamina_current } = createCard(ctx, userId, { title, difficulty: Number(args.difficulty ?? 2), list: 'To Do' });
    return `✅ Tarefa criada: (${card.difficulty}) ${card.title} [${card.list}]. Energia restante: ${stamina_current}.`;
  } catch (error) {
    return refusalText(error);
  }
};

const closeSprint: Tool = (ctx, userId) => {
  try {
    const result = finalizeSprint(ctx, userId);
    return `✅ Sprint ${result.sprint} finalizada: ${result.cards_finalized} tarefa(s) movida(s) para o histórico, +${result.exp_awarded} EXP.`;
  } catch (error) {
    return refusalText(error);
  }
};

const scanMeetings: Tool = () => 'Nenhuma reunião recente encontrada: nenhuma tarefa a extrair.';

/** The tools the stand-in agent can call, each acting on the user's own data. */
export const AGENT_TOOLS: Record<string, Tool> = {
  view_board: viewBoard,
  get_overdue_cards: overdueCards,
  get_player_status: playerStatus,
  view_sprints: viewSprints,
  create_card: makeCard,
  finalize_sprint: closeSprint,
  scan_meetings_for_cards: scanMeetings,
};

export type ToolName = keyof typeof AGENT_TOOLS;
