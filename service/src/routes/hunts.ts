import { randomUUID } from 'node:crypto';
import type { RouteModule } from './route-module';
import type { Db } from '../store/database';
import { requireUser } from '../auth/require-user';
import { flag, optional, parseBody, text, wholeNumber } from '../http/validation';
import { addCardMinutes, cardView, DONE, findCard, moveCard, openCards, rawCardName } from '../domain/board-cards';
import { sql } from '../store/statements';

const cardId = () => text({ min: 1, max: 100 });
const minutes = () => wholeNumber({ min: 0, max: 1440 });

function activeCard(card: ReturnType<typeof openCards>[number]) {
  const view = cardView(card);
  return { id: view.id, name: rawCardName(card), list_name: view.list, due: view.due, minutes_logged: view.minutes, labels: [], desc: view.desc };
}

type Completion = { card_id: string; logged_minutes: number };

function completionFor(db: Db, userId: string, sessionId: string | undefined): Completion | undefined {
  if (sessionId === undefined) return undefined;
  return sql(db, "SELECT card_id, logged_minutes FROM hunts WHERE user_id = ? AND session_id = ? AND state = 'COMPLETED'")
    .get(userId, sessionId) as Completion | undefined;
}

export const huntRoutes: RouteModule = (router, ctx) => {
  const { db, hub } = ctx;

  router.get('/game/pomodoro/active-cards', (request) => {
    const cards = openCards(db, requireUser(ctx, request));
    return {
      to_do: cards.filter((card) => card.list === 'To Do').map(activeCard),
      doing: cards.filter((card) => card.list === 'Doing').map(activeCard),
    };
  });

  router.post('/game/pomodoro/start', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { card_id: cardId(), planned_minutes: wholeNumber({ min: 1, max: 240 }) });
    const card = findCard(db, userId, input.card_id);
    const hunt = { id: randomUUID(), started_at: new Date().toISOString() };
    // A new hunt replaces a running one, as the client does.
    db.transaction(() => {
      sql(db, "UPDATE hunts SET state = 'REPLACED', ended_at = ? WHERE user_id = ? AND state = 'RUNNING'").run(hunt.started_at, userId);
      sql(db, "INSERT INTO hunts (id, user_id, card_id, planned_minutes, started_at, state) VALUES (?, ?, ?, ?, ?, 'RUNNING')").run(
        hunt.id,
        userId,
        card.id,
        input.planned_minutes,
        hunt.started_at,
      );
    })();
    hub.publish(userId, { event_type: 'POMODORO', event: 'STARTED', metadata: { card_id: card.id, planned_minutes: input.planned_minutes } });
    return { hunt_id: hunt.id, card_id: card.id, planned_minutes: input.planned_minutes, started_at: hunt.started_at };
  });

  router.post('/game/pomodoro/complete', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      card_id: cardId(),
      logged_minutes: minutes(),
      move_to_done: optional(flag()),
      session_id: optional(text({ min: 1, max: 100 })),
    });
    // A retried seal carries the same session id: the minutes are logged once.
    const earlier = completionFor(db, userId, input.session_id);
    const card = findCard(db, userId, input.card_id);
    if (!earlier) {
      const now = new Date().toISOString();
      db.transaction(() => {
        const running = sql(db, "SELECT id FROM hunts WHERE user_id = ? AND card_id = ? AND state = 'RUNNING' ORDER BY started_at DESC LIMIT 1")
          .get(userId, card.id) as { id: string } | undefined;
        const huntId = running?.id ?? randomUUID();
        if (!running) {
          sql(db, "INSERT INTO hunts (id, user_id, card_id, planned_minutes, started_at, state) VALUES (?, ?, ?, ?, ?, 'RUNNING')").run(
            huntId,
            userId,
            card.id,
            input.logged_minutes,
            now,
          );
        }
        sql(db, "UPDATE hunts SET state = 'COMPLETED', logged_minutes = ?, session_id = ?, ended_at = ? WHERE id = ?").run(
          input.logged_minutes,
          input.session_id ?? null,
          now,
          huntId,
        );
        addCardMinutes(db, userId, card.id, input.logged_minutes);
      })();
      hub.publish(userId, { event_type: 'POMODORO', event: 'COMPLETED', metadata: { card_id: card.id, logged_minutes: input.logged_minutes } });
    }
    const moved = input.move_to_done && card.list !== DONE ? moveCard(ctx, userId, card.id, DONE, 'top') : undefined;
    return {
      card_id: card.id,
      logged_minutes: earlier?.logged_minutes ?? input.logged_minutes,
      minutes_total: findCard(db, userId, card.id).minutes,
      moved_to_done: moved !== undefined || card.list === DONE,
      project_progress: [],
      project_progress_error: '',
    };
  });

  router.post('/game/pomodoro/abort', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      card_id: cardId(),
      card_name: optional(text({ max: 1000 })),
      planned_minutes: minutes(),
      elapsed_minutes: minutes(),
    });
    const aborted = sql(db, "UPDATE hunts SET state = 'ABORTED', ended_at = ? WHERE user_id = ? AND card_id = ? AND state = 'RUNNING'")
      .run(new Date().toISOString(), userId, input.card_id).changes;
    hub.publish(userId, { event_type: 'POMODORO', event: 'ABORTED', metadata: { card_id: input.card_id, elapsed_minutes: input.elapsed_minutes } });
    return { aborted: aborted > 0 };
  });
};
