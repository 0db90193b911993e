import { createApiClient, type ApiClient } from './client';
import { fakeFetch, fakeSession } from './testing/fake-service';

const BASE = 'http://svc.test/api/v1';

function setup(userId: string | null = 'u1') {
  const { fetch, sent } = fakeFetch(() => Response.json({}));
  const { source } = fakeSession('tok', userId);
  return { api: createApiClient({ baseUrl: BASE, session: source, fetch }), sent };
}

type Row = [method: keyof ApiClient, args: unknown[], http: string, path: string, body?: unknown];

// Every method of the client object: arguments → HTTP method, path and JSON body.
const TABLE: Row[] = [
  ['getModules', [], 'GET', '/modules'],
  ['admin', ['access'], 'GET', '/admin/access'],
  ['admin', ['users/7', 'PATCH', { role: 'x' }], 'PATCH', '/admin/users/7', { role: 'x' }],
  ['exportCustomerArchive', ['c1', 'auditoria'], 'POST', '/admin/customers/c1/archive', { reason: 'auditoria' }],
  ['getProfileMap', [], 'GET', '/profile/map'],
  ['consolidateProfile', [{ a: 1 }], 'POST', '/profile/consolidate', { a: 1 }],
  ['configureProfileRefresh', [true], 'POST', '/profile/settings', { automatic: true }],
  ['confirmProfile', [{ b: 2 }], 'POST', '/profile/confirm', { b: 2 }],
  ['listMemories', [], 'GET', '/memories/u1'],
  ['searchMemories', ['café'], 'POST', '/memories/search', { query: 'café', user_id: 'u1', top_k: 10 }],
  ['searchMemories', ['café', 3], 'POST', '/memories/search', { query: 'café', user_id: 'u1', top_k: 3 }],
  ['deleteMemory', ['m1'], 'DELETE', '/memories/m1'],
  ['updateMemory', ['m 1', { data: 'd', metadata: { user_confirmed: true } }], 'PUT', '/memories/m%201', { data: 'd', metadata: { user_confirmed: true } }],
  ['memoryAudit', [], 'GET', '/memories/audit/u1?days=7&limit=300'],
  ['memoryAudit', [30], 'GET', '/memories/audit/u1?days=30&limit=300'],
  ['explainMemoryDecision', [{ messages: [], text: 't', metadata: { k: 1 } }], 'POST', '/memories/why', { messages: [], text: 't', metadata: { k: 1 } }],
  ['listProjects', [], 'GET', '/projects'],
  ['getProject', ['a/b c'], 'GET', '/projects/a%2Fb%20c'],
  ['createProject', [{ name: 'P' }], 'POST', '/projects', { name: 'P' }],
  ['updateProject', ['p 1', { name: 'Q' }], 'PATCH', '/projects/p%201', { name: 'Q' }],
  ['createProjectTask', ['p1', { title: 'T' }], 'POST', '/projects/p1/tasks', { title: 'T' }],
  ['linkProjectTask', ['p1', 'card9'], 'POST', '/projects/p1/tasks/link', { card_id: 'card9' }],
  ['linkProjectTask', ['p1', { card_id: 'c', role: 'x' }], 'POST', '/projects/p1/tasks/link', { card_id: 'c', role: 'x' }],
  ['createProjectGoal', ['p1', { title: 'G' }], 'POST', '/projects/p1/goals', { title: 'G' }],
  ['getMcpConfig', [], 'GET', '/integrations/mcp/config'],
  ['getMcpOAuthRequest', ['r/1'], 'GET', '/integrations/mcp/oauth/requests/r%2F1'],
  ['decideMcpOAuthRequest', ['r/1', { approve: true }], 'POST', '/integrations/mcp/oauth/requests/r%2F1/decision', { approve: true }],
  ['listMcpAccess', [], 'GET', '/integrations/mcp'],
  ['createMcpAccess', [{ name: 'n' }], 'POST', '/integrations/mcp', { name: 'n' }],
  ['updateMcpAccess', ['a1', { name: 'm' }], 'PATCH', '/integrations/mcp/a1', { name: 'm' }],
  ['revokeMcpAccess', ['a1'], 'DELETE', '/integrations/mcp/a1'],
  ['brightspaceStatus', [], 'GET', '/brightspace/status'],
  ['brightspaceConnect', ['k=v'], 'POST', '/brightspace/session', { cookie: 'k=v' }],
  ['brightspaceDisconnect', [], 'DELETE', '/brightspace/session'],
  ['chatStatus', [], 'GET', '/chat/status'],
  ['chatTitle', [{ messages: [] }], 'POST', '/chat/title', { messages: [] }],
  ['ttsStatus', [], 'GET', '/chat/tts/status'],
  ['listNotes', [], 'GET', '/notes'],
  ['listNotes', [{ q: 'a b', tag: '', category: 'c&d', pinned: false }], 'GET', '/notes?q=a+b&category=c%26d&pinned=false'],
  ['getNote', ['n1'], 'GET', '/notes/n1'],
  ['createNote', [{ title: 'N' }], 'POST', '/notes', { title: 'N' }],
  ['updateNote', ['n1', { title: 'M' }], 'PUT', '/notes/n1', { title: 'M' }],
  ['deleteNote', ['n1'], 'DELETE', '/notes/n1'],
  ['listTags', [], 'GET', '/notes/tags'],
  ['listCategories', [], 'GET', '/notes/categories'],
  ['getAnalytics', [], 'GET', '/analytics/summary'],
  ['getDownloadMetrics', [], 'GET', '/analytics/downloads?days=30'],
  ['getGameProfile', [], 'GET', '/game/profile/u1'],
  ['getDailySurvival', ['2026-03-09'], 'GET', '/game/daily/u1/2026-03-09'],
  ['getDailySurvival', [new Date(2026, 2, 9, 23, 30)], 'GET', '/game/daily/u1/2026-03-09'],
  ['getDesafio', [], 'GET', '/game/desafio/u1'],
  ['reivindicarDesafio', [], 'POST', '/game/desafio/u1/reivindicar'],
  ['getGameQuests', [], 'GET', '/game/quests/u1'],
  ['getGameQuests', ['ACTIVE'], 'GET', '/game/quests/u1?status=ACTIVE'],
  ['getGameExpLog', [], 'GET', '/game/exp/u1?limit=15'],
  ['getGamePenalties', [], 'GET', '/game/penalties/u1'],
  ['listRecentEvents', [], 'GET', '/events/recent?days=14&limit=80'],
  ['listRecentEvents', [{ days: 3, category: 'study', limit: 5 }], 'GET', '/events/recent?days=3&limit=5&category=study'],
  ['getRecurringQuests', [], 'GET', '/game/recurring/u1'],
  ['getGameSkills', [], 'GET', '/game/skills/u1'],
  ['getGameShadows', [], 'GET', '/game/shadows/u1'],
  ['invokeShadow', ['s1'], 'POST', '/game/shadows/s1/invoke'],
  ['invokeAllShadows', [], 'POST', '/game/shadows/u1/invoke-all?status_filter=IDLE'],
  ['invokeAllShadows', [''], 'POST', '/game/shadows/u1/invoke-all'],
  ['invokeAllShadows', ['ON MISSION'], 'POST', '/game/shadows/u1/invoke-all?status_filter=ON%20MISSION'],
  ['getGameMissions', [], 'GET', '/game/missions/u1'],
  ['deployMission', ['s1'], 'POST', '/game/missions/s1/deploy', { mission_type: 'RESOURCE_GATHER', difficulty: 3, duration_hours: 4, rewards: {} }],
  ['deployMission', ['s1', { difficulty: 5 }], 'POST', '/game/missions/s1/deploy', { mission_type: 'RESOURCE_GATHER', difficulty: 5, duration_hours: 4, rewards: {} }],
  ['deployMissionsBulk', [{ ids: [1] }], 'POST', '/game/missions/deploy-bulk/u1', { ids: [1] }],
  ['resolveMissions', [], 'POST', '/game/missions/resolve'],
  ['getGameParty', [], 'GET', '/game/party/u1'],
  ['setPartyBulk', [{ ids: [2] }], 'POST', '/game/party/set-bulk/u1', { ids: [2] }],
  ['getInventory', [], 'GET', '/game/inventory/u1'],
  ['getEquipmentBonus', [], 'GET', '/game/equipment-bonus/u1'],
  ['triggerSync', [], 'POST', '/sync'],
  ['triggerSync', [true], 'POST', '/sync?force=true'],
  ['getActiveHuntCards', [], 'GET', '/game/pomodoro/active-cards'],
  ['startHunt', ['c1', 25], 'POST', '/game/pomodoro/start', { card_id: 'c1', planned_minutes: 25 }],
  ['completeHunt', ['c1', 20], 'POST', '/game/pomodoro/complete', { card_id: 'c1', logged_minutes: 20, move_to_done: false }],
  ['completeHunt', ['c1', 20, true, 's9'], 'POST', '/game/pomodoro/complete', { card_id: 'c1', logged_minutes: 20, move_to_done: true, session_id: 's9' }],
  ['abortHunt', ['c1', 'Card', 25, 7], 'POST', '/game/pomodoro/abort', { card_id: 'c1', card_name: 'Card', planned_minutes: 25, elapsed_minutes: 7 }],
  ['getBoard', [], 'GET', '/board'],
  ['getBoardStats', [], 'GET', '/board/stats'],
  ['getBoardLabels', [], 'GET', '/board/labels'],
  ['createBoardCard', [{ name: 'C' }], 'POST', '/board/cards', { name: 'C' }],
  ['updateBoardCard', ['c1', { name: 'D' }], 'PATCH', '/board/cards/c1', { name: 'D' }],
  ['moveBoardCard', ['c1', 'done'], 'POST', '/board/cards/c1/move', { list: 'done' }],
  ['moveBoardCard', ['c1', 'done', { position: 2 }], 'POST', '/board/cards/c1/move', { list: 'done', position: 2 }],
  ['addCardLabel', ['c1', 'urgente'], 'POST', '/board/cards/c1/labels', { name: 'urgente' }],
  ['removeCardLabel', ['c1', 'l1'], 'DELETE', '/board/cards/c1/labels/l1'],
  ['archiveBoardCard', ['c1'], 'DELETE', '/board/cards/c1'],
  ['bulkBoardCards', [{ ids: ['c1'] }], 'POST', '/board/cards/bulk', { ids: ['c1'] }],
  ['listWishes', [], 'GET', '/game/wishes/u1'],
  ['listWishes', ['open'], 'GET', '/game/wishes/u1?status=open'],
  ['getWishQuests', ['w1'], 'GET', '/game/wishes/u1/w1/quests'],
  ['planWish', ['Viajar'], 'POST', '/wishes/plan', { title: 'Viajar', description: '' }],
  ['updateWish', ['w1', { title: 'X' }], 'PUT', '/game/wishes/u1/w1', { title: 'X' }],
  ['deleteWish', ['w1'], 'DELETE', '/game/wishes/u1/w1'],
  ['listRecurringQuests', [], 'GET', '/game/recurring/u1'],
  ['listRecurringQuests', ['active'], 'GET', '/game/recurring/u1?status=active'],
  ['suggestRecurringQuests', ['Correr'], 'POST', '/recurring/suggest', { goal: 'Correr', context: '', duration_days: 90 }],
  ['refineRecurringQuests', ['Correr', 'ctx', 30, [{ a: 1 }], 'menos'], 'POST', '/recurring/refine', { goal: 'Correr', context: 'ctx', duration_days: 30, previous_suggestions: [{ a: 1 }], feedback: 'menos' }],
  ['createRecurringQuest', [{ title: 'R' }], 'POST', '/recurring/u1/create', { title: 'R' }],
  ['updateRecurringQuest', ['q1', { title: 'S' }], 'PUT', '/game/recurring/u1/q1', { title: 'S' }],
  ['deleteRecurringQuest', ['q1'], 'DELETE', '/recurring/u1/q1'],
  ['getStudyLevels', [], 'GET', '/study/levels'],
  ['listStudyTracks', [], 'GET', '/study/tracks/u1'],
  ['listStudyTracks', ['active'], 'GET', '/study/tracks/u1?status=active'],
  ['createStudyTrack', [{ topic: 'T' }], 'POST', '/study/tracks/u1', { topic: 'T' }],
  ['updateStudyTrack', ['t1', { topic: 'U' }], 'PATCH', '/study/tracks/by-id/t1', { topic: 'U' }],
  ['deleteStudyTrack', ['t1'], 'DELETE', '/study/tracks/by-id/t1'],
  ['getPendingLesson', ['t1'], 'GET', '/study/tracks/by-id/t1/pending'],
  ['generateNextLesson', ['t1'], 'POST', '/study/tracks/by-id/t1/next-lesson'],
  ['startLessonGeneration', ['t1', 'k1'], 'POST', '/study/tracks/by-id/t1/lesson-generation', { idempotency_key: 'k1' }],
  ['getLatestLessonGeneration', ['t1'], 'GET', '/study/tracks/by-id/t1/lesson-generation'],
  ['getStudyOperation', ['o1'], 'GET', '/study/operations/o1'],
  ['resumeStudyOperation', ['o1'], 'POST', '/study/operations/o1/resume'],
  ['listStudyLessons', ['t1'], 'GET', '/study/tracks/by-id/t1/lessons?limit=30'],
  ['answerStudyLesson', ['l1', [1, 2], 300], 'POST', '/study/lessons/l1/answer', { answers: [1, 2], study_seconds: 300 }],
  ['extendStudyTrack', ['t1', 'bom', 'mais'], 'POST', '/study/tracks/by-id/t1/extend', { feedback: 'bom', instructions: 'mais' }],
  ['disputeQuestion', ['l1', 2], 'POST', '/study/lessons/l1/dispute', { index: 2, reason: '' }],
  ['getStudyNarration', ['l1'], 'GET', '/study/lessons/l1/narration'],
  ['prepareStudyNarration', ['l1'], 'POST', '/study/lessons/l1/narration'],
  ['getStudyNarrationAudio', ['l1', 'o1', 3], 'GET', '/study/lessons/l1/narration/o1/audio/3'],
  ['getStudyKnowledge', ['t1'], 'GET', '/study/tracks/by-id/t1/knowledge'],
  ['getStudyKnowledgeAll', [], 'GET', '/study/knowledge/u1'],
  ['listTrackSources', ['t1'], 'GET', '/study/tracks/by-id/t1/sources'],
  ['addTrackSourceUrl', ['t1', 'https://x.test/a'], 'POST', '/study/tracks/by-id/t1/sources/url', { url: 'https://x.test/a' }],
  ['retryTrackSource', ['t1', 's1'], 'POST', '/study/tracks/by-id/t1/sources/s1/retry'],
  ['removeTrackSource', ['t1', 's1'], 'DELETE', '/study/tracks/by-id/t1/sources/s1'],
  ['getStudyReviewDue', [], 'GET', '/study/review/due?limit=20'],
  ['getStudyReviewStats', [], 'GET', '/study/review/stats'],
  ['reviewStudyItem', ['i1', { nota: 4, choice: 'b' }], 'POST', '/study/review/items/i1', { nota: 4, choice: 'b' }],
  ['listStudyDoubts', [], 'GET', '/study/doubts?limit=50'],
  ['listStudyDoubts', [{ trackId: 't1', lessonId: 'l1', limit: 5 }], 'GET', '/study/doubts?limit=5&track_id=t1&lesson_id=l1'],
  ['doubtToReviewItem', ['d1'], 'POST', '/study/doubts/by-id/d1/review-item'],
  ['askStudyDoubt', [{ question: 'q' }], 'POST', '/teaching/ask', { question: 'q' }],
  ['getTeachingJob', ['j1'], 'GET', '/teaching/jobs/j1'],
  ['rateTeaching', ['j1', false], 'POST', '/teaching/jobs/j1/feedback', { resolved: false }],
  ['getTeachingMedia', ['j1', 'fig 1.png'], 'GET', '/teaching/jobs/j1/media/fig%201.png'],
  ['cancelTeachingJob', ['j1'], 'POST', '/teaching/jobs/j1/cancel'],
  ['getTeachingMaterials', [], 'GET', '/teaching/materials?page=1'],
  ['getTeachingMaterials', ['t1', 2], 'GET', '/teaching/materials?page=2&track_id=t1'],
  ['getTeachingConversation', ['c1'], 'GET', '/teaching/conversations/c1'],
  ['getTeachingConversations', ['t1'], 'GET', '/teaching/conversations?track_id=t1'],
  ['getTeachingConversations', ['t1', 'l1'], 'GET', '/teaching/conversations?track_id=t1&lesson_id=l1'],
  ['listPaperReviews', [], 'GET', '/paper-reviews'],
  ['getPaperReview', ['p1'], 'GET', '/paper-reviews/p1'],
  ['importArxivPaperReview', [{ arxiv: '2401.1' }], 'POST', '/paper-reviews/arxiv', { arxiv: '2401.1', level: 5, force_new: false }],
  ['getPaperPageImageBlob', ['p1', 3], 'GET', '/paper-reviews/p1/pages/3.png?scale=2'],
  ['getPaperPdfBlob', ['p1'], 'GET', '/paper-reviews/p1/pdf'],
  ['updatePaperAnnotations', ['p1', [{ x: 1 }]], 'PATCH', '/paper-reviews/p1/annotations', { user_annotations: [{ x: 1 }] }],
  ['updatePaperReview', ['p1', { title: 'T' }], 'PATCH', '/paper-reviews/p1', { title: 'T' }],
  ['deletePaperReview', ['p1'], 'DELETE', '/paper-reviews/p1'],
  ['askPaperCognitiveZoom', ['p1', { text: 'x' }], 'POST', '/paper-reviews/p1/zoom', { text: 'x' }],
  ['regeneratePaperReview', ['p1'], 'POST', '/paper-reviews/p1/regenerate'],
  ['answerPaperReview', ['p1', { a: 1 }, 60], 'POST', '/paper-reviews/p1/answer', { answers: { a: 1 }, study_seconds: 60 }],
  ['createTrackFromPaperConcept', ['p1', { concept: 'c' }], 'POST', '/paper-reviews/p1/create-track', { concept: 'c' }],
  ['paperZoomToReviewItem', ['z1'], 'POST', '/paper-reviews/zooms/z1/review-item'],
  ['getPaperStepAudioBlob', ['p1'], 'POST', '/paper-reviews/p1/tts', { section_index: 0, step_index: 0, zoom_id: null }],
  ['getPaperStepAudioBlob', ['p1', { sectionIndex: 2, stepIndex: 1, zoomId: 'z1' }], 'POST', '/paper-reviews/p1/tts', { section_index: 2, step_index: 1, zoom_id: 'z1' }],
];

describe('the client object', () => {
  it.each(TABLE)('%s(%j) sends %s %s', async (name, args, http, path, body) => {
    const { api, sent } = setup();
    await (api[name] as (...values: unknown[]) => Promise<unknown>)(...args);
    expect(sent).toHaveLength(1);
    const [request] = sent;
    expect({
      method: request.method,
      path: request.url.slice(BASE.length),
      body: typeof request.body === 'string' ? JSON.parse(request.body) : request.body,
    }).toEqual({ method: http, path, body });
  });

  it('sends files as multipart forms with the expected parts', async () => {
    const { api, sent } = setup();
    const file = new File(['%PDF'], 'paper.pdf');
    await api.uploadPaperReview(file);
    await api.uploadPaperReview(file, { title: 'Título', level: 3, forceNew: true });
    await api.transcribeVoice(new Blob(['ogg']));
    await api.addTrackSourceFile('t1', file);
    const parts = sent.map((request) => [request.method, request.url.slice(BASE.length), [...(request.body as FormData).keys()]]);
    expect(parts).toEqual([
      ['POST', '/paper-reviews/upload', ['file', 'level', 'force_new']],
      ['POST', '/paper-reviews/upload', ['file', 'title', 'level', 'force_new']],
      ['POST', '/voice/transcribe', ['audio']],
      ['POST', '/study/tracks/by-id/t1/sources', ['file']],
    ]);
    const [first, second, voice] = sent.map((request) => request.body as FormData);
    expect([first.get('level'), first.get('force_new'), second.get('title'), second.get('force_new')]).toEqual(['5', 'false', 'Título', 'true']);
    expect((voice.get('audio') as File).name).toBe('voice');
  });

  it('fails a path that needs the user before sending anything when the session has none', async () => {
    const { api, sent } = setup(null);
    const unauthorized = vi.fn();
    window.addEventListener('auth:unauthorized', unauthorized);
    await expect(api.getGameProfile()).rejects.toMatchObject({ message: 'Sessão sem usuário — entre novamente', status: undefined });
    window.removeEventListener('auth:unauthorized', unauthorized);
    expect(sent).toHaveLength(0);
    expect((unauthorized.mock.calls[0][0] as CustomEvent).detail).toEqual({ status: 401 });
  });
});
