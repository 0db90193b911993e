import type { RouteModule } from './route-module';
import type { Db } from '../store/database';
import { requirePathUser } from '../auth/require-user';
import { awardExp, readGameProfile } from '../domain/game-profile';
import { calendarDate, parseValue, wholeNumber } from '../http/validation';
import { localDay } from '../domain/calendar';
import { HttpError } from '../http/http-error';
import { sql } from '../store/statements';
import { judgeYesterday, penaltiesInForce } from '../domain/penalties';

const DESAFIO = { titulo: 'Conclua 3 tarefas hoje', alvo: 3, recompensa_exp: 50 };

const cardsCompletedOn = (db: Db, userId: string, day: string) =>
  (sql(db, 'SELECT COUNT(*) AS n FROM cards WHERE user_id = ? AND completed_on = ?').get(userId, day) as { n: number }).n;

function readDesafio(db: Db, userId: string) {
  const day = localDay();
  const progresso = Math.min(DESAFIO.alvo, cardsCompletedOn(db, userId, day));
  const claimed = sql(db, 'SELECT 1 FROM desafio_claims WHERE user_id = ? AND day = ?').get(userId, day) !== undefined;
  return {
    date: day,
    concluido: progresso >= DESAFIO.alvo,
    recompensa_reivindicada: claimed,
    desafio: { ...DESAFIO, progresso },
  };
}

const QUEST_COLUMNS = `id, title, description, objective, quest_type, status, deadline, completed_at,
  progress_current, progress_total, reward_exp`;

export const gameRoutes: RouteModule = (router, ctx) => {
  router.get('/game/profile/{user}', (request) => readGameProfile(ctx.db, requirePathUser(ctx, request)));

  router.get('/game/daily/{user}/{date}', (request) => {
    const userId = requirePathUser(ctx, request);
    const day = parseValue(request.params.date, calendarDate(), ['path', 'date']);
    const cardsCompleted = cardsCompletedOn(ctx.db, userId, day);
    return { date: day, target_met: cardsCompleted > 0, cards_completed: cardsCompleted };
  });

  router.get('/game/desafio/{user}', (request) => readDesafio(ctx.db, requirePathUser(ctx, request)));

  router.post('/game/desafio/{user}/reivindicar', (request) => {
    const userId = requirePathUser(ctx, request);
    const desafio = readDesafio(ctx.db, userId);
    if (!desafio.concluido) throw new HttpError(409, 'O desafio de hoje ainda não foi cumprido.');
    if (desafio.recompensa_reivindicada) return desafio;
    // The challenge is told before the points it paid, named by its title so the feed folds them together.
    ctx.db.transaction(() => {
      sql(ctx.db, 'INSERT INTO desafio_claims (user_id, day) VALUES (?, ?)').run(userId, desafio.date);
      ctx.hub.publish(userId, { event_type: 'DESAFIO', event: 'CONCLUIDO', metadata: { title: DESAFIO.titulo, recompensa_exp: DESAFIO.recompensa_exp } });
      awardExp(ctx, userId, DESAFIO.recompensa_exp, 'DESAFIO', DESAFIO.titulo);
    })();
    return readDesafio(ctx.db, userId);
  });

  router.get('/game/exp/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const limit = parseValue(Number(request.query.get('limit') ?? 15), wholeNumber({ min: 1, max: 500 }), ['query', 'limit']);
    const rows = sql(ctx.db, 'SELECT id, created_at, amount, source, source_detail FROM exp_log WHERE user_id = ? ORDER BY id DESC LIMIT ?').all(
      userId,
      limit,
    );
    return rows.map((row) => ({ ...(row as object), attributes_affected: {} }));
  });

  router.get('/game/quests/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const status = request.query.get('status');
    const rows = status
      ? sql(ctx.db, `SELECT ${QUEST_COLUMNS} FROM quests WHERE user_id = ? AND status = ? ORDER BY created_at`).all(userId, status)
      : sql(ctx.db, `SELECT ${QUEST_COLUMNS} FROM quests WHERE user_id = ? ORDER BY created_at`).all(userId);
    return rows.map((row) => ({ ...(row as object), reward_extra: {}, penalty: {} }));
  });

  router.get('/game/penalties/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    judgeYesterday(ctx, userId);
    return penaltiesInForce(ctx.db, userId);
  });
};
