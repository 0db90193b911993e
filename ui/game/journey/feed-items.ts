// Turns the service's recent events into the journey's feed lines, and folds each points
// award into the action that earned it.

export interface ActivityEvent {
  id?: string | number | null;
  created_at?: string | null;
  event_type?: string | null;
  event?: string | null;
  metadata?: Record<string, unknown> | null;
}

export interface FeedItem {
  id: string;
  at: string | null;
  type: string;
  name: string;
  text: string;
  amount: number | null;
}

const FOLD_WINDOW_MS = 120_000;

const firstText = (metadata: Record<string, unknown>, keys: string[]) => {
  for (const key of keys) {
    const value = metadata[key];
    if (typeof value === 'string' && value !== '') return value;
    if (typeof value === 'number') return String(value);
  }
  return '';
};

const orAsk = (value: unknown) => (value === undefined || value === null || value === '' ? '?' : String(value));

/** The subject's name in typographic quotes after a space, or nothing; a text then ending in ":" loses it. */
function named(template: string, subject: string): string {
  const text = template.replace('{name}', subject ? ` “${subject}”` : '');
  return text.endsWith(':') ? text.slice(0, -1) : text;
}

type TextRule = (metadata: Record<string, unknown>, subject: string) => string;

const withName = (template: string): TextRule => (_metadata, subject) => named(template, subject);
const fixed = (text: string): TextRule => () => text;

const EVENT_TEXTS: Record<string, TextRule> = {
  'CARD.COMPLETED': withName('Tarefa concluída:{name}'),
  'CARD.CREATED': withName('Tarefa criada:{name}'),
  'CARD.MOVED': (m, s) => named('Tarefa movida:{name}', s) + (m.to_list ? ` para ${String(m.to_list)}` : ''),
  'CARD.UPDATED': withName('Tarefa editada:{name}'),
  'CARD.ARCHIVED': withName('Tarefa arquivada:{name}'),
  'CARD.DELETED': withName('Tarefa removida:{name}'),
  'CARD.BULK_UPDATED': (m) => `${m.count ?? m.updated ?? 'Várias'} tarefas alteradas de uma vez`,
  'SPRINT.FINALIZED': fixed('Sprint finalizada'),
  'POMODORO.STARTED': withName('Sessão de foco iniciada{name}'),
  'POMODORO.COMPLETED': (m, s) => named(`Sessão de foco de ${orAsk(m.logged_minutes)} min{name}`, s),
  'POMODORO.ABORTED': fixed('Sessão de foco interrompida'),
  'MEETING.CARDS_CREATED': (m) => `${m.count ?? m.created ?? ''} tarefas criadas a partir de reuniões`.trim(),
  'MEETING.PROPOSED': fixed('Tarefas de reuniões propostas'),
  'MEETING.IGNORED': fixed('Proposta de reuniões ignorada'),
  'STUDY.TRACK_CREATED': withName('Trilha criada:{name}'),
  'STUDY.LESSON_GENERATED': fixed('Lição nova pronta'),
  'STUDY.LESSON_GENERATED_ON_DEMAND': fixed('Lição gerada a pedido'),
  'STUDY.LESSON_DELIVERED': fixed('Lição entregue'),
  'STUDY.LESSON_ANSWERED': (m) =>
    m.correct != null && m.total != null ? `Lição respondida: ${m.correct} de ${m.total}` : 'Lição respondida',
  'STUDY.LEVEL_UP': (m) => `Trilha subiu para o nível ${orAsk(m.to)}${m.label ? ` (${String(m.label)})` : ''}`,
  'STUDY.LEVEL_DOWN': (m) => `Trilha desceu para o nível ${orAsk(m.to)}`,
  'STUDY.ITEM_REVIEWED': fixed('Cartão de revisão respondido'),
  'STUDY.DOUBT_ANSWERED': fixed('Dúvida respondida pelo assistente'),
  'STUDY.QUESTION_DISPUTED': fixed('Questão contestada e anulada'),
  'EXP.GAINED': (m) => firstText(m, ['source_detail', 'source']) || 'Pontos',
  'LEVEL.UP': (m) => `Nível ${orAsk(m.to_level)} alcançado`,
  'RANK.UP': (m) => `Rank ${orAsk(m.to_rank)} alcançado`,
  'CLASS.UP': fixed('Nova classe'),
  'DESAFIO.CONCLUIDO': fixed('Desafio do dia cumprido'),
  'QUEST.CREATED': withName('Meta criada:{name}'),
  'QUEST.COMPLETED': withName('Meta concluída:{name}'),
  'QUEST.RECURRING_CREATED': withName('Rotina criada:{name}'),
  'QUEST.RECURRING_DAY_MATERIALIZED': withName('Cartão da rotina no quadro:{name}'),
  'QUEST.RECURRING_DAY_COMPLETED': withName('Dia da rotina cumprido:{name}'),
  'QUEST.RECURRING_PROGRESS': withName('Rotina avançou:{name}'),
  'QUEST.RECURRING_COMPLETED': withName('Rotina concluída:{name}'),
  'WISH.CREATED': withName('Objetivo criado:{name}'),
  'WISH.PLAN_GENERATED': withName('Plano do objetivo pronto:{name}'),
  'WISH.COMPLETED': withName('Objetivo alcançado:{name}'),
  'WISH.DELETED': withName('Objetivo removido:{name}'),
  'DAILY.TARGET_MET': fixed('Atividade diária cumprida'),
  'DAILY.STREAK_BROKEN': fixed('Um dia passou em branco: a sequência reiniciou'),
  'PENALTY.APPLIED': fixed('Penalidade aplicada'),
};

const SUBJECT_KEYS = ['name', 'card_name', 'title', 'prior_name', 'name_before', 'track_title', 'quest_title'];

export function eventText(event: ActivityEvent): string {
  const metadata = event.metadata ?? {};
  const rule = EVENT_TEXTS[`${event.event_type}.${event.event}`];
  if (rule) return rule(metadata, firstText(metadata, SUBJECT_KEYS));
  return `${orAsk(event.event_type)} · ${orAsk(event.event)}`;
}

export function toFeedItem(event: ActivityEvent): FeedItem {
  const metadata = event.metadata ?? {};
  const amount = metadata.amount;
  return {
    id: event.id != null ? String(event.id) : `${event.created_at}-${event.event_type}-${event.event}`,
    at: event.created_at ?? null,
    type: event.event_type ?? '',
    name: firstText(metadata, ['name', 'card_name', 'title']),
    text: eventText(event),
    amount: event.event_type === 'EXP' && typeof amount === 'number' ? amount : null,
  };
}

/** Lower case, without accents, typographic quotes, quotes, dots or colons, and with single spaces. */
export function normalise(text: string): string {
  return text
    .normalize('NFD')
    .replace(/\p{M}/gu, '')
    .replace(/[“”"'.:]/g, '')
    .replace(/\s+/g, ' ')
    .trim()
    .toLowerCase();
}

const timeOf = (item: FeedItem) => (item.at ? new Date(item.at).getTime() : Number.NaN);

/**
 * Walks the items in order: an EXP item hands its points to the first action, not yet placed
 * nor taken, within two minutes of it, whose name its text mentions, and that action takes
 * its place; everything else stays as it is.
 */
export function foldPoints(items: FeedItem[]): FeedItem[] {
  const placed = new Set<FeedItem>();
  const taken = new Set<FeedItem>();
  const result: FeedItem[] = [];
  for (const item of items) {
    if (placed.has(item)) continue;
    if (item.type === 'EXP') {
      const text = normalise(item.text);
      const partner = items.find(
        (other) =>
          other !== item &&
          other.type !== 'EXP' &&
          !placed.has(other) &&
          !taken.has(other) &&
          other.amount === null &&
          other.name !== '' &&
          Math.abs(timeOf(other) - timeOf(item)) <= FOLD_WINDOW_MS &&
          text.includes(normalise(other.name)),
      );
      if (partner) {
        taken.add(partner);
        placed.add(partner);
        result.push({ ...partner, amount: item.amount });
        continue;
      }
    }
    placed.add(item);
    result.push(item);
  }
  return result;
}
