import { cardDisplayName } from '../hunts/card-name';

export type StepKind = 'urgent' | 'late' | 'review' | 'lesson' | 'today' | 'doing';

export interface BoardCard {
  id: string;
  title?: string;
  name?: string;
  list?: string;
  due?: string | null;
  due_complete?: boolean;
  desc?: string;
}

export interface Board {
  columns?: { name?: string; cards?: BoardCard[] }[];
}

export interface Quest {
  id: string;
  title?: string;
  objective?: string;
  quest_type?: string;
}

export interface StudyTrack {
  id: string;
  status?: string;
  title?: string;
  level?: number;
  lessons_generated?: number;
  lessons_answered?: number;
}

export interface Step {
  id: string;
  kind: StepKind;
  title: string;
  reason: string;
  go: string;
  arm: string;
  card?: BoardCard;
}

export interface PlanInput {
  quests: Quest[];
  board: Board | null;
  dueToday: number;
  tracks: StudyTrack[];
  now: number;
}

/** The title a board card is shown with: its title, else its raw name without markers. */
export function cardTitle(card: BoardCard): string {
  return card.title || cardDisplayName(card.name);
}

interface OpenCard {
  card: BoardCard;
  list: string;
  hoursLeft: number | null;
  dueAt: number;
}

function openCards(board: Board | null, now: number): OpenCard[] {
  const cards: OpenCard[] = [];
  for (const column of board?.columns ?? []) {
    for (const card of column.cards ?? []) {
      const list = card.list ?? column.name ?? '';
      if (list.toLowerCase().includes('done') || card.due_complete) continue;
      const dueAt = card.due ? Date.parse(card.due) : NaN;
      cards.push({ card, list, dueAt, hoursLeft: Number.isNaN(dueAt) ? null : (dueAt - now) / 3_600_000 });
    }
  }
  return cards;
}

function boardStep(kind: StepKind, reason: string) {
  return ({ card }: OpenCard): Step => ({
    id: `${kind}:${card.id}`,
    kind,
    title: cardTitle(card),
    reason,
    go: 'board',
    arm: 'Trabalho',
    card,
  });
}

/** The routines page with its quest log open on "Ativas". */
export const ROUTINES_ACTIVE_ROUTE = 'routines/ativas';

/** Today's ordered steps; the first is the next step, the rest the plan. */
export function planToday({ quests, board, dueToday, tracks, now }: PlanInput): Step[] {
  const steps: Step[] = [];
  const urgent = quests.find((quest) => quest.quest_type === 'EMERGENCY');
  if (urgent) {
    steps.push({
      id: `urgent:${urgent.id}`,
      kind: 'urgent',
      title: urgent.title ?? '',
      reason: urgent.objective || 'Meta urgente',
      // An urgent quest is one of the active ones, not a recurring one: the log opens on its tab.
      go: ROUTINES_ACTIVE_ROUTE,
      arm: 'Objetivos',
    });
  }
  const open = openCards(board, now);
  const isLate = (card: OpenCard) => card.hoursLeft !== null && card.hoursLeft < 0;
  const isToday = (card: OpenCard) => card.hoursLeft !== null && card.hoursLeft >= 0 && card.hoursLeft < 24;
  const late = open.filter(isLate).sort((a, b) => a.dueAt - b.dueAt);
  steps.push(...late.slice(0, 2).map(boardStep('late', 'Prazo vencido')));
  if (dueToday > 0) {
    steps.push({
      id: 'review',
      kind: 'review',
      title: `Revisar ${dueToday} ${dueToday === 1 ? 'cartão' : 'cartões'}`,
      reason: 'Voltam agora, antes de cair da memória',
      go: 'study/revisao',
      arm: 'Estudo',
    });
  }
  const lessons = tracks
    .filter((track) => track.status === 'ACTIVE' && (track.lessons_generated ?? 0) > (track.lessons_answered ?? 0))
    .slice(0, 2);
  for (const track of lessons) {
    steps.push({
      id: `lesson:${track.id}`,
      kind: 'lesson',
      title: `Lição de ${track.title ?? ''}`,
      reason: `Esperando no nível ${track.level ?? 1}`,
      go: `study/${track.id}/licao`,
      arm: 'Estudo',
    });
  }
  steps.push(...open.filter(isToday).slice(0, 2).map(boardStep('today', 'Prazo hoje')));
  const doing = open.filter(
    (card) => /doing|fazendo/i.test(card.list) && !isLate(card) && !isToday(card),
  );
  steps.push(...doing.slice(0, 2).map(boardStep('doing', 'Em andamento')));
  return steps.slice(0, 6);
}

const LEDE_BY_KIND: Partial<Record<StepKind, string>> = {
  urgent: 'Há uma meta urgente: ela vem antes.',
  late: 'Começo pelo que venceu.',
  review: 'A revisão vem primeiro: prepara o resto.',
};

export function planLede(steps: Step[]): string {
  if (steps.length === 0) return 'Nada vencendo, nada esperando. Escolha um corredor ou peça algo ao assistente.';
  const count = steps.length === 1 ? 'Um passo no seu dia. ' : `${steps.length} passos no seu dia. `;
  return count + (LEDE_BY_KIND[steps[0].kind] ?? 'Começo pelo mais urgente.');
}

export const PRIMARY_ACTION: Record<StepKind, string> = {
  urgent: 'Ver a meta',
  late: 'Abrir o quadro',
  review: 'Revisar agora',
  lesson: 'Entrar na lição',
  today: 'Abrir o quadro',
  doing: 'Abrir o quadro',
};
