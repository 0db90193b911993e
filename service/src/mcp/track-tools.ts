import { z } from 'zod';
import type { McpServer } from '@modelcontextprotocol/sdk/server/mcp.js';
import type { ServiceContext } from '../service-context';
import { abandonTrack, createTrack, listTracks, ownedTrack, trackView, TRACK_STATUSES, updateTrack } from '../domain/study/study-tracks';
import { pendingLesson, recentLessons } from '../domain/study/study-lessons';
import { dueReviewItems, suspendReviewItem } from '../domain/study/review-items';
import { limitedText, registerTool, type AgentHolder } from './agent-tools';

const RECENT_LESSONS = 10;
const trackId = () => z.string().min(1).max(100).describe('O id da trilha, como list_tracks o mostra.');
const questionsPerLesson = () => z.number().int().min(1).max(10);

/**
 * The study tools: reading tracks with their lessons and flashcards, creating, changing and removing (archiving)
 * tracks, and removing (suspending) flashcards.
 */
export function registerTrackTools(server: McpServer, ctx: ServiceContext, holder: AgentHolder): void {
  const { userId } = holder;
  registerTool(server, ctx, holder, {
    name: 'list_tracks',
    scope: 'study:read',
    description: 'Lista as trilhas de estudo ativas e pausadas, com nível e progresso',
    run: () => listTracks(ctx.db, userId).map(trackView),
  });
  registerTool(server, ctx, holder, {
    name: 'get_track',
    scope: 'study:read',
    description: 'Mostra uma trilha com suas lições recentes e a lição que espera resposta',
    input: { track_id: trackId() },
    run: ({ track_id }) => ({
      ...trackView(ownedTrack(ctx.db, userId, track_id)),
      recent_lessons: recentLessons(ctx.db, userId, track_id, RECENT_LESSONS),
      pending_lesson: pendingLesson(ctx.db, userId, track_id),
    }),
  });
  registerTool(server, ctx, holder, {
    name: 'list_due_flashcards',
    scope: 'study:read',
    description: 'Lista os flashcards e questões de revisão que vencem hoje',
    input: { limit: z.number().int().min(1).max(100).default(20) },
    run: ({ limit }) => dueReviewItems(ctx.db, userId, limit),
  });
  registerTool(server, ctx, holder, {
    name: 'create_track',
    scope: 'study:write',
    description: 'Cria uma trilha de estudo',
    input: {
      title: limitedText('trackTitle'),
      topic: limitedText('trackTopic').default(''),
      guidance: limitedText('trackGuidance').default(''),
      level: z.number().int().min(1).max(10).default(1),
      questions_per_lesson: questionsPerLesson().default(4),
    },
    run: (input) => createTrack(ctx, userId, input),
  });
  registerTool(server, ctx, holder, {
    name: 'update_track',
    scope: 'study:write',
    description: 'Altera o título, o tema, a orientação ou as questões por lição de uma trilha, ou a pausa (PAUSED) e retoma (ACTIVE)',
    input: {
      track_id: trackId(),
      title: limitedText('trackTitle').optional(),
      topic: limitedText('trackTopic').optional(),
      guidance: limitedText('trackGuidance').optional(),
      status: z.enum(TRACK_STATUSES).optional(),
      questions_per_lesson: questionsPerLesson().optional(),
    },
    run: ({ track_id, ...patch }) => updateTrack(ctx, userId, track_id, patch),
  });
  registerTool(server, ctx, holder, {
    name: 'remove_track',
    scope: 'study:delete',
    description: 'Remove uma trilha; ela é arquivada e suas lições já iniciadas guardam conteúdo e resultado',
    input: { track_id: trackId() },
    run: ({ track_id }) => {
      abandonTrack(ctx, userId, track_id);
      return 'Trilha arquivada.';
    },
  });
  registerTool(server, ctx, holder, {
    name: 'remove_flashcard',
    scope: 'study:delete',
    description: 'Remove um flashcard ou questão da revisão; o item é suspenso, guarda seu histórico e não volta mais',
    input: { item_id: z.string().min(1).max(100).describe('O id do item, como list_due_flashcards o mostra.') },
    run: ({ item_id }) => {
      suspendReviewItem(ctx.db, userId, item_id);
      return 'Flashcard suspenso.';
    },
  });
}
