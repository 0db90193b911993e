import { randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import type { LiveEvent } from '../events/event-hub';
import { recordEvent } from '../events/event-log';
import { insertCard } from '../domain/board-cards';
import { localDay, shiftDay } from '../domain/calendar';
import { insertPenalty } from '../domain/penalties';
import { insertRecurring } from '../domain/recurring-quests';
import { suggestRecurring } from '../domain/recurring-planner';
import { planWish } from '../domain/wishes';
import { sql } from '../store/statements';

const HOUR = 3_600_000;

/** The demo's game layer: quests in every state, a wish with its plan, a penalty in force and two weeks of activity. */
export function seedGame(db: Db, userId: string, now = new Date()): void {
  const at = (hoursAgo: number) => new Date(now.getTime() - hoursAgo * HOUR);
  const today = localDay(now);
  db.transaction(() => {
    const quest = sql(
      db,
      `INSERT INTO quests (id, user_id, title, description, objective, quest_type, status, deadline, completed_at,
         progress_current, progress_total, reward_exp, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)`,
    );
    quest.run(randomUUID(), userId, 'Zerar a caixa de entrada', 'Responder ou arquivar tudo o que chegou.', 'Caixa de entrada vazia', 'DAILY', 'ACTIVE', at(5).toISOString(), null, 0, 1, 30, at(30).toISOString());
    quest.run(randomUUID(), userId, 'Três tarefas difíceis na semana', 'Concluir três tarefas de dificuldade 5 ou mais.', 'Concluir três tarefas difíceis', 'CHALLENGE', 'COMPLETED', at(48).toISOString(), at(60).toISOString(), 3, 3, 150, at(200).toISOString());
    quest.run(randomUUID(), userId, 'Revisar o orçamento do mês', '', 'Fechar a planilha do orçamento', 'BOSS', 'FAILED', at(72).toISOString(), null, 1, 4, 200, at(240).toISOString());

    const reading = suggestRecurring('Ler 20 páginas por dia', '', 60)[0];
    insertRecurring(db, userId, { ...reading, title: 'Ler 20 páginas por dia', recurrence: 'DAILY' }, { startDate: shiftDay(today, -13), progress: 11 });
    const running = suggestRecurring('Correr três vezes por semana', '', 45)[0];
    insertRecurring(db, userId, { ...running, title: 'Correr de manhã', recurrence: 'CUSTOM', custom_days: ['seg', 'qua', 'sex'] }, { status: 'PAUSED', startDate: shiftDay(today, -20), progress: 6 });
    insertRecurring(db, userId, { ...suggestRecurring('Organizar as finanças', '', 14)[0], title: 'Anotar os gastos do dia' }, { status: 'COMPLETED', startDate: shiftDay(today, -30), progress: 14 });

    const { wish, quests } = planWish(db, userId, 'Aprender japonês', 'Conversar em uma viagem no ano que vem.');
    sql(db, 'UPDATE wishes SET created_at = ? WHERE id = ?').run(at(24 * 10).toISOString(), wish.id);
    quests.forEach((linked, index) => sql(db, 'UPDATE recurring_quests SET progress_current = ? WHERE id = ?').run(index === 0 ? 10 : 4, linked.id));

    insertPenalty(db, userId, {
      penalty_type: 'INACTIVITY',
      triggered_by: 'Anteontem passou sem nenhuma tarefa concluída.',
      effects: { pontos: '-10%', energia: '-20' },
      expires_at: new Date(now.getTime() + 30 * HOUR).toISOString(),
    });
    // Yesterday's completed card keeps the streak alive after the broken day.
    const yesterday = insertCard(db, userId, { title: 'Enviar o resumo da reunião', difficulty: 2, list: 'Done' });
    sql(db, 'UPDATE cards SET completed_on = ?, archived = 1 WHERE id = ?').run(shiftDay(today, -1), yesterday.id);

    for (const [hoursAgo, event] of history(wish.title)) recordEvent(db, userId, event, at(hoursAgo));
  })();
}

const CARD_TITLES = [
  'Revisar o relatório trimestral', 'Responder os clientes', 'Atualizar a planilha de custos', 'Preparar a reunião de equipe',
  'Corrigir o formulário de cadastro', 'Escrever o post do blog', 'Organizar os arquivos do projeto', 'Testar o novo fluxo de pagamento',
  'Ler o capítulo 4', 'Planejar a semana', 'Enviar o resumo da reunião', 'Revisar o contrato', 'Fechar o orçamento', 'Limpar o backlog',
];

/** [hours ago, event] pairs over the last 14 days, oldest first; each completed card is followed by its points. */
function history(wishTitle: string): [number, LiveEvent][] {
  const events: [number, LiveEvent][] = [];
  const add = (hoursAgo: number, event_type: string, event: string, metadata: Record<string, unknown> = {}) =>
    events.push([hoursAgo, { event_type, event, metadata }]);
  for (let day = 13; day >= 0; day -= 1) {
    const base = day * 24 + 6;
    if (day === 2) {
      add(base - 20, 'DAILY', 'STREAK_BROKEN');
      add(base - 20, 'PENALTY', 'APPLIED', { penalty_type: 'INACTIVITY' });
      continue;
    }
    const title = CARD_TITLES[day];
    add(base, 'CARD', 'CREATED', { title });
    // As a completion happens: the card, then the points it paid, then the day's target it met.
    const second = 1 / 3600;
    add(base - 2, 'CARD', 'COMPLETED', { title });
    add(base - 2 - second, 'EXP', 'GAINED', { amount: 20 + (day % 3) * 10, source: 'CARD_COMPLETED', source_detail: title });
    add(base - 2 - 3 * second, 'DAILY', 'TARGET_MET');
    if (day % 2 === 0) add(base - 4, 'STUDY', 'LESSON_ANSWERED', { correct: 3 + (day % 3), total: 5, track_title: 'Álgebra linear' });
    if (day % 3 === 0) {
      add(base - 5, 'QUEST', 'RECURRING_DAY_COMPLETED', { title: 'Ler 20 páginas por dia' });
      add(base - 5 - second, 'QUEST', 'RECURRING_PROGRESS', { title: 'Ler 20 páginas por dia' });
    }
  }
  add(24 * 10, 'WISH', 'CREATED', { title: wishTitle });
  add(24 * 10 - 0.1, 'WISH', 'PLAN_GENERATED', { title: wishTitle });
  return events.sort((a, b) => b[0] - a[0]);
}
