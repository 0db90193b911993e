import type { RouteModule } from './route-module';
import { requirePathUser, requireUser } from '../auth/require-user';
import { invalid } from '../http/http-error';
import { choice, listOf, optional, parseBody, parseValue, text, wholeNumber } from '../http/validation';
import {
  deployMany,
  deployMission,
  equipmentBonus,
  invokeAll,
  invokeShadow,
  listMissions,
  listShadows,
  MISSION_TYPES,
  PARTY_SIZE,
  readInventory,
  readParty,
  resolveMissions,
  setParty,
  SHADOW_STATUSES,
  type MissionOrder,
} from '../domain/shadow-army';
import { listSkills } from '../domain/skills';

const shadowIds = (max: number, min = 1) => listOf(text({ min: 1, max: 100 }), { min, max });

// The service decides what a mission pays; `rewards` is taken as sent and otherwise not used.
const MISSION_FIELDS = {
  mission_type: optional(choice(MISSION_TYPES)),
  difficulty: optional(wholeNumber({ min: 1, max: 5 })),
  duration_hours: optional(wholeNumber({ min: 1, max: 24 })),
};
const missionOrder = (input: { mission_type?: MissionOrder['mission_type']; difficulty?: number; duration_hours?: number }): MissionOrder => ({
  mission_type: input.mission_type ?? 'RESOURCE_GATHER',
  difficulty: input.difficulty ?? 3,
  duration_hours: input.duration_hours ?? 4,
});
const onlyObject = (rewards: unknown) => {
  if (rewards !== undefined && (rewards === null || typeof rewards !== 'object' || Array.isArray(rewards))) {
    throw invalid([{ loc: ['body', 'rewards'], msg: 'rewards: deve ser um objeto.', type: 'type_error' }]);
  }
};

export const gameArmyRoutes: RouteModule = (router, ctx) => {
  const { db } = ctx;

  router.get('/game/skills/{user}', (request) => listSkills(db, requirePathUser(ctx, request)));

  router.get('/game/shadows/{user}', (request) => listShadows(db, requirePathUser(ctx, request)));

  router.post('/game/shadows/{shadow}/invoke', (request) => invokeShadow(db, requireUser(ctx, request), request.params.shadow));

  router.post('/game/shadows/{user}/invoke-all', (request) => {
    const userId = requirePathUser(ctx, request);
    const filter = request.query.get('status_filter');
    const status = filter === null || filter === '' ? undefined : parseValue(filter, choice(SHADOW_STATUSES), ['query', 'status_filter']);
    return invokeAll(db, userId, status);
  });

  router.get('/game/missions/{user}', (request) => listMissions(db, requirePathUser(ctx, request)));

  router.post('/game/missions/{shadow}/deploy', (request) => {
    const userId = requireUser(ctx, request);
    const body = request.body ?? {};
    onlyObject((body as { rewards?: unknown }).rewards);
    const input = parseBody(body, MISSION_FIELDS);
    return deployMission(db, userId, request.params.shadow, missionOrder(input));
  });

  router.post('/game/missions/deploy-bulk/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const input = parseBody(request.body, { shadow_ids: shadowIds(20), ...MISSION_FIELDS });
    return deployMany(db, userId, input.shadow_ids, missionOrder(input));
  });

  router.post('/game/missions/resolve', (request) => resolveMissions(ctx, requireUser(ctx, request)));

  router.get('/game/party/{user}', (request) => readParty(db, requirePathUser(ctx, request)));

  router.post('/game/party/set-bulk/{user}', (request) => {
    const userId = requirePathUser(ctx, request);
    const input = parseBody(request.body, { shadow_ids: shadowIds(PARTY_SIZE, 0) });
    return setParty(db, userId, input.shadow_ids);
  });

  router.get('/game/inventory/{user}', (request) => readInventory(db, requirePathUser(ctx, request)));

  router.get('/game/equipment-bonus/{user}', (request) => {
    requirePathUser(ctx, request);
    return equipmentBonus();
  });
};
