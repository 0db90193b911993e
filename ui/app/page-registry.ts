import { lazyPage } from '../foundation/lazy/lazy-page';
import type { PageRegistry } from '../foundation/shell/composition';
import type { PageContext } from '../foundation/shell/page-context';
import { ROUTINES_ACTIVE_ROUTE } from '../game/nucleo/plan-today';
import { prefetchNucleoDay } from '../game/nucleo/nucleo-prefetch';

const FINALIZE_SPRINT = {
  title: 'Finalizar sprint',
  message:
    'Finalizar sprint: finalize a sprint atual do meu quadro, movendo todas as tarefas de Done para o histórico da sprint. Execute as recompensas previstas na finalização e mostre o resumo.',
};

function studyView(context: PageContext) {
  const place = context.target;
  if (place.shelfKey === 'study/revisao') return { shelf: 'revisao' };
  if (place.shelf?.trackId !== undefined) return { shelf: 'track', trackId: place.shelf.trackId, room: place.room };
  return { shelf: 'overview' };
}

/**
 * Which page renders for which shelf. To add a page, set the row's `page` to
 * lazyPage(() => import('../area/x/x-page'));
 * that module default-exports the component, which receives the page context and the row's
 * given props.
 */
export const PAGE_REGISTRY: PageRegistry = {
  game: {
    page: lazyPage(() => import('../game/nucleo/nucleo-page')),
    // Not known yet: null, so the Núcleo reads its day at once and its study part on the answer.
    given: (_ctx, access) => ({ studyOn: access.modules.known ? access.modules.study === true : null }),
    prefetch: prefetchNucleoDay,
  },
  board: {
    page: lazyPage(() => import('../work/board/board-page')),
    given: (ctx) => ({ onFinalizeSprint: () => ctx.askAssistant(FINALIZE_SPRINT) }),
  },
  architect: {
    page: lazyPage(() => import('../work/architect/architect-page')),
    given: (ctx) => ({ initialRequest: ctx.request, onRequestConsumed: ctx.consumeRequest, compact: ctx.compact, go: ctx.go }),
  },
  wishes: { page: lazyPage(() => import('../game/wishes/wishes-page')) },
  routines: {
    page: lazyPage(() => import('../game/routines/routines-page')),
    given: (ctx, access) => ({
      studyOn: access.modules.known && access.modules.study === true,
      onTracksChanged: ctx.refreshStudy,
      onGo: ctx.go,
      questTab: ctx.target.path === ROUTINES_ACTIVE_ROUTE ? 'active' : 'recurring',
    }),
  },
  study: {
    page: lazyPage(() => import('../study/tracks/study-page')),
    module: 'study',
    given: (ctx) => ({ view: studyView(ctx), onNavigate: ctx.go, onTracksChanged: ctx.refreshStudy }),
  },
  projects: {
    page: lazyPage(() => import('../work/projects/projects-page')),
    module: 'projects',
    given: (ctx) => ({
      onAskAssistant: (request: { title?: string; message?: string } = {}) =>
        ctx.askAssistant({
          title: request.title || 'Planejar projeto',
          message: request.message || 'Ajude-me a organizar este projeto em próximas ações objetivas.',
        }),
    }),
  },
  papers: {
    page: lazyPage(() => import('../study/papers/papers-page')),
    given: (ctx) => ({ view: { paperId: ctx.target.room === 'paper' ? ctx.target.param : null }, onNavigate: ctx.go }),
  },
  analytics: { page: lazyPage(() => import('../work/analytics/analytics-page')) },
  memories: { page: lazyPage(() => import('../work/memories/memories-page')), given: (ctx) => ({ go: ctx.go }) },
  admin: { page: lazyPage(() => import('../work/admin/admin-page')) },
  integrations: { page: lazyPage(() => import('../work/integrations/integrations-page')) },
  journey: { page: lazyPage(() => import('../game/journey/journey-page')), given: (ctx) => ({ onGo: ctx.go }) },
  notes: { page: lazyPage(() => import('../study/notes/notes-page')) },
};
