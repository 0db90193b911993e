import type { Transport } from '../transport';
import { encoded, forUser, optionalParam, statusQuery, withJson, type Id } from './request-helpers';

/** Study tracks, lessons and narration, sources, spaced review, doubts and teaching. */
export function studyMethods(transport: Transport) {
  const { request, upload } = transport;
  const userRequest = forUser(transport);
  const track = (id: Id) => `/study/tracks/by-id/${id}`;

  return {
    getStudyLevels: <T = unknown>() => request<T>('/study/levels'),
    listStudyTracks: <T = unknown>(status?: string) => userRequest<T>((user) => `/study/tracks/${user}${statusQuery(status)}`),
    createStudyTrack: <T = unknown>(payload: object) => userRequest<T>((user) => `/study/tracks/${user}`, withJson('POST', payload)),
    updateStudyTrack: <T = unknown>(id: Id, patch: object) => request<T>(track(id), withJson('PATCH', patch)),
    deleteStudyTrack: <T = unknown>(id: Id) => request<T>(track(id), { method: 'DELETE' }),
    getPendingLesson: <T = unknown>(id: Id) => request<T>(`${track(id)}/pending`),
    generateNextLesson: <T = unknown>(id: Id) => request<T>(`${track(id)}/next-lesson`, { method: 'POST' }),
    startLessonGeneration: <T = unknown>(id: Id, key: string) =>
      request<T>(`${track(id)}/lesson-generation`, withJson('POST', { idempotency_key: key })),
    getLatestLessonGeneration: <T = unknown>(id: Id, signal?: AbortSignal) => request<T>(`${track(id)}/lesson-generation`, { signal }),
    getStudyOperation: <T = unknown>(operation: Id) => request<T>(`/study/operations/${operation}`),
    resumeStudyOperation: <T = unknown>(operation: Id) => request<T>(`/study/operations/${operation}/resume`, { method: 'POST' }),
    listStudyLessons: <T = unknown>(id: Id, limit = 30) => request<T>(`${track(id)}/lessons?limit=${limit}`),
    answerStudyLesson: <T = unknown>(lesson: Id, answers: unknown, seconds: number) =>
      request<T>(`/study/lessons/${lesson}/answer`, withJson('POST', { answers, study_seconds: seconds })),
    extendStudyTrack: <T = unknown>(id: Id, feedback: unknown, instructions: unknown) =>
      request<T>(`${track(id)}/extend`, withJson('POST', { feedback, instructions })),
    disputeQuestion: <T = unknown>(lesson: Id, index: number, reason = '') =>
      request<T>(`/study/lessons/${lesson}/dispute`, withJson('POST', { index, reason })),
    getStudyNarration: <T = unknown>(lesson: Id, signal?: AbortSignal) => request<T>(`/study/lessons/${lesson}/narration`, { signal }),
    prepareStudyNarration: <T = unknown>(lesson: Id, signal?: AbortSignal) =>
      request<T>(`/study/lessons/${lesson}/narration`, { method: 'POST', signal }),
    getStudyNarrationAudio: (lesson: Id, operation: Id, index: number, signal?: AbortSignal) =>
      request<Blob>(`/study/lessons/${lesson}/narration/${operation}/audio/${index}`, { responseType: 'blob', signal }),
    getStudyKnowledge: <T = unknown>(id: Id) => request<T>(`${track(id)}/knowledge`),
    getStudyKnowledgeAll: <T = unknown>() => userRequest<T>((user) => `/study/knowledge/${user}`),

    listTrackSources: <T = unknown>(id: Id) => request<T>(`${track(id)}/sources`),
    addTrackSourceUrl: <T = unknown>(id: Id, url: string) => request<T>(`${track(id)}/sources/url`, withJson('POST', { url })),
    addTrackSourceFile: <T = unknown>(id: Id, file: Blob) => {
      const form = new FormData();
      form.append('file', file);
      return upload<T>(`${track(id)}/sources`, form);
    },
    retryTrackSource: <T = unknown>(id: Id, source: Id) => request<T>(`${track(id)}/sources/${source}/retry`, { method: 'POST' }),
    removeTrackSource: <T = unknown>(id: Id, source: Id) => request<T>(`${track(id)}/sources/${source}`, { method: 'DELETE' }),

    getStudyReviewDue: <T = unknown>(limit = 20) => request<T>(`/study/review/due?limit=${limit}`),
    getStudyReviewStats: <T = unknown>() => request<T>('/study/review/stats'),
    reviewStudyItem: <T = unknown>(item: Id, { nota, choice }: { nota: unknown; choice?: unknown }) =>
      request<T>(`/study/review/items/${item}`, withJson('POST', { nota, choice })),
    listStudyDoubts: <T = unknown>({ trackId, lessonId, limit = 50 }: { trackId?: Id | null; lessonId?: Id | null; limit?: number } = {}) =>
      request<T>(
        `/study/doubts?limit=${limit}${optionalParam('track_id', trackId)}${optionalParam('lesson_id', lessonId)}`,
      ),
    doubtToReviewItem: <T = unknown>(doubt: Id) => request<T>(`/study/doubts/by-id/${doubt}/review-item`, { method: 'POST' }),

    askStudyDoubt: <T = unknown>(payload: object) => request<T>('/teaching/ask', withJson('POST', payload)),
    getTeachingJob: <T = unknown>(job: Id) => request<T>(`/teaching/jobs/${job}`),
    rateTeaching: <T = unknown>(job: Id, resolved: boolean) => request<T>(`/teaching/jobs/${job}/feedback`, withJson('POST', { resolved })),
    getTeachingMedia: (job: Id, name: string) => request<Blob>(`/teaching/jobs/${job}/media/${encoded(name)}`, { responseType: 'blob' }),
    cancelTeachingJob: <T = unknown>(job: Id) => request<T>(`/teaching/jobs/${job}/cancel`, { method: 'POST' }),
    getTeachingMaterials: <T = unknown>(trackId?: Id | null, page = 1) =>
      request<T>(`/teaching/materials?page=${page}${optionalParam('track_id', trackId)}`),
    getTeachingConversation: <T = unknown>(id: Id) => request<T>(`/teaching/conversations/${id}`),
    getTeachingConversations: <T = unknown>(trackId: Id, lessonId?: Id | null) =>
      request<T>(`/teaching/conversations?track_id=${trackId}${optionalParam('lesson_id', lessonId)}`),
  };
}
