import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { flag, optional, parseBody, text, wholeNumber } from '../http/validation';
import { cardView, DONE, findCard, moveCard, openCards, type CardRow } from '../domain/board-cards';
import { labelsByCard, type LabelView } from '../domain/label-store';
import { abortHunt, completeHunt, startHunt } from '../domain/hunt-log';
import { creditHuntToProjects } from '../domain/project-credit';

const cardId = () => text({ min: 1, max: 100 });
const minutes = () => wholeNumber({ min: 0, max: 1440 });

function activeCard(card: CardRow, labels: LabelView[] = []) {
  const view = cardView(card, labels);
  return {
    id: view.id,
    name: view.name,
    list_name: view.list,
    due: view.due,
    minutes_logged: view.minutes,
    labels: view.labels.map((label) => label.name),
    desc: view.desc,
  };
}

export const huntRoutes: RouteModule = (router, ctx) => {
  const { db, hub } = ctx;

  router.get('/game/pomodoro/active-cards', (request) => {
    const userId = requireUser(ctx, request);
    const cards = openCards(db, userId);
    const labels = labelsByCard(db, userId);
    const inList = (list: string) => cards.filter((card) => card.list === list).map((card) => activeCard(card, labels.get(card.id)));
    return {
      to_do: inList('To Do'),
      doing: inList('Doing'),
    };
  });

  router.post('/game/pomodoro/start', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { card_id: cardId(), planned_minutes: wholeNumber({ min: 1, max: 240 }) });
    const card = findCard(db, userId, input.card_id);
    const hunt = startHunt(db, userId, card.id, input.planned_minutes);
    hub.publish(userId, { event_type: 'POMODORO', event: 'STARTED', metadata: { card_id: card.id, card_name: card.title, planned_minutes: input.planned_minutes } });
    return hunt;
  });

  router.post('/game/pomodoro/complete', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      card_id: cardId(),
      logged_minutes: minutes(),
      move_to_done: optional(flag()),
      session_id: optional(text({ min: 1, max: 100 })),
    });
    const card = findCard(db, userId, input.card_id);
    const logged = completeHunt(db, userId, card.id, input.logged_minutes, input.session_id);
    if (!logged.repeated) {
      hub.publish(userId, { event_type: 'POMODORO', event: 'COMPLETED', metadata: { card_id: card.id, card_name: card.title, logged_minutes: logged.logged_minutes } });
    }
    const projectProgress = logged.repeated ? [] : creditHuntToProjects(ctx, userId, card.id, logged.logged_minutes, input.session_id);
    if (input.move_to_done && card.list !== DONE) moveCard(ctx, userId, card.id, DONE, 'top');
    return {
      card_id: card.id,
      logged_minutes: logged.logged_minutes,
      minutes_total: findCard(db, userId, card.id).minutes,
      moved_to_done: input.move_to_done === true || card.list === DONE,
      project_progress: projectProgress,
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
    const aborted = abortHunt(db, userId, input.card_id);
    hub.publish(userId, {
      event_type: 'POMODORO',
      event: 'ABORTED',
      metadata: { card_id: input.card_id, card_name: input.card_name ?? '', elapsed_minutes: input.elapsed_minutes },
    });
    return { aborted };
  });
};
