import { randomBytes, randomUUID } from 'node:crypto';
import type { Db } from '../store/database';
import { localDay, shiftDay } from '../domain/calendar';
import { insertNote, NOTE_CATEGORIES } from '../domain/notes';
import { sql } from '../store/statements';

// Deterministic pseudo-random numbers, so a seeded account looks the same on every run.
function generator(seed: number) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4_294_967_296;
  };
}

const TAGS = ['estudo', 'trabalho', 'leitura', 'ideias', 'saude', 'projeto-x', 'algebra', 'carreira', 'casa', 'viagem', 'ingles', 'tcc'];
const TASKS = ['Revisar capítulo', 'Enviar relatório', 'Preparar slides', 'Responder cliente', 'Corrigir bug', 'Ler artigo', 'Planejar semana', 'Atualizar planilha'];
const QUEST_TYPES = ['DAILY', 'WEEKLY', 'CHALLENGE', 'EMERGENCY', 'BOSS'];
const PLATFORMS = ['windows-x86_64', 'darwin-aarch64', 'linux-x86_64'];

/**
 * `days` days of activity ending today: notes written and edited, cards finished week after week,
 * quests created and completed, the points they paid, and the apps' downloads; with `openCards`,
 * also a board of open cards, some overdue and a crowded Doing column.
 */
export function seedActivity(db: Db, userId: string, days: number, { openCards = true, now = new Date() } = {}): void {
  const random = generator(days * 7919 + userId.length);
  const pick = <T>(items: readonly T[]) => items[Math.floor(random() * items.length)];
  const today = localDay(now);
  const at = (day: string, hour: number) => new Date(`${day}T${String(hour).padStart(2, '0')}:${String(Math.floor(random() * 60)).padStart(2, '0')}:00`).toISOString();
  const card = sql(
    db,
    `INSERT INTO cards (id, user_id, list, position, title, difficulty, description, due, completed_on, archived, created_at) VALUES (?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?)`,
  );
  const quest = sql(
    db,
    `INSERT INTO quests (id, user_id, title, description, objective, quest_type, status, deadline, completed_at, progress_current, progress_total, reward_exp, created_at)
     VALUES (?, ?, ?, '', ?, ?, ?, NULL, ?, ?, ?, ?, ?)`,
  );
  const sprint = sql(db, 'INSERT INTO sprints (user_id, finalized_at, cards_count) VALUES (?, ?, ?)');
  const sprintCard = sql(db, 'INSERT INTO sprint_cards (sprint_id, card_id) VALUES (?, ?)');
  const exp = sql(db, 'INSERT INTO exp_log (user_id, amount, source, source_detail, created_at) VALUES (?, ?, ?, ?, ?)');
  const download = sql(db, 'INSERT INTO app_downloads (day, platform, version, channel, started, completed, requests, automated) VALUES (?, ?, ?, ?, ?, ?, ?, ?)');
  const views = sql(db, 'INSERT INTO download_page_views (day, automated, views) VALUES (?, ?, ?) ON CONFLICT(day, automated) DO UPDATE SET views = views + excluded.views');

  db.transaction(() => {
    // Finished cards wait in Done until the weekly sprint closes and archives them.
    let inDone: string[] = [];
    for (let offset = days - 1; offset >= 0; offset -= 1) {
      const day = shiftDay(today, -offset);
      if (random() < 0.7) {
        const created = at(day, 9);
        const id = insertNote(
          db,
          userId,
          {
            title: `Anotação de ${day}`,
            content: `Registro do dia ${day}: ${pick(TASKS).toLowerCase()} e próximos passos.`,
            tags: [pick(TAGS), pick(TAGS)],
            category: pick(NOTE_CATEGORIES),
            pinned: random() < 0.05,
          },
          created,
        );
        if (random() < 0.4) sql(db, 'UPDATE notes SET updated_at = ? WHERE id = ?').run(at(day, 18), id);
      }
      const finished = Math.floor(random() * 3);
      for (let index = 0; index < finished; index += 1) {
        const points = pick([1, 2, 3, 5, 8]);
        const id = randomBytes(12).toString('hex');
        card.run(id, userId, 'Done', -offset, pick(TASKS), points, null, day, 1, at(day, 8));
        exp.run(userId, points * 10, 'CARD_COMPLETED', pick(TASKS), at(day, 17));
        inDone.push(id);
      }
      if (offset % 7 === 0 && inDone.length > 0) {
        const sprintId = sprint.run(userId, at(day, 22), inDone.length).lastInsertRowid;
        for (const id of inDone) sprintCard.run(sprintId, id);
        inDone = [];
      }
      if (offset % 3 === 0) {
        const type = pick(QUEST_TYPES);
        const done = random() < 0.6 && offset > 0;
        const reward = pick([30, 50, 80, 120]);
        quest.run(randomUUID(), userId, `Meta ${pick(TASKS).toLowerCase()}`, 'Concluir a meta', type, done ? 'COMPLETED' : 'ACTIVE', done ? at(shiftDay(day, 1), 20) : null, done ? 3 : 1, 3, reward, at(day, 10));
        if (done) exp.run(userId, reward, 'QUEST_COMPLETED', 'Meta concluída', at(shiftDay(day, 1), 20));
      }
      if (offset % 2 === 0) exp.run(userId, 15, 'RECURRING_QUEST_DAY', 'Rotina do dia', at(day, 21));
      for (const platform of PLATFORMS) {
        const started = Math.floor(random() * 20);
        download.run(day, platform, '1.0.14', pick(['site', 'direct']), started, Math.floor(started * 0.8), started + Math.floor(random() * 5), 0);
        if (random() < 0.5) download.run(day, platform, '1.0.14', 'updater', Math.floor(random() * 10), Math.floor(random() * 8), 0, 0);
      }
      if (random() < 0.3) download.run(day, 'linux-x86_64', '1.0.14', 'direct', 4, 4, 4, 1);
      views.run(day, 0, 20 + Math.floor(random() * 80));
      views.run(day, 1, Math.floor(random() * 10));
    }
    const open: [string, string, number, number | null][] = [
      ['To Do', 'Organizar a bibliografia', 3, -2],
      ['To Do', 'Marcar reunião de equipe', 2, 3],
      ['Doing', 'Escrever a introdução', 8, -1],
      ['Doing', 'Refatorar o módulo de relatórios', 8, 5],
      ['Doing', 'Revisar as métricas do trimestre', 5, null],
      ['Done', 'Publicar a nota da semana', 2, null],
    ];
    if (openCards) {
      open.forEach(([list, title, points, dueIn], index) => {
        const due = dueIn === null ? null : new Date(now.getTime() + dueIn * 86_400_000).toISOString();
        card.run(randomBytes(12).toString('hex'), userId, list, index, title, points, due, list === 'Done' ? today : null, 0, now.toISOString());
      });
    }
    sql(
      db,
      `INSERT INTO quests (id, user_id, title, description, objective, quest_type, status, progress_current, progress_total, reward_exp, created_at)
       VALUES (?, ?, 'Ler 20 páginas por dia', '', 'Leitura diária', 'DAILY', 'ACTIVE', 4, 7, 40, ?), (?, ?, 'Treinar 3 vezes na semana', '', 'Exercício', 'WEEKLY', 'ACTIVE', 3, 3, 60, ?)`,
    ).run(randomUUID(), userId, now.toISOString(), randomUUID(), userId, now.toISOString());
  })();
}
