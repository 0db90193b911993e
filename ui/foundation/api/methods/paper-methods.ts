import type { Transport } from '../transport';
import { withJson, type Id } from './request-helpers';

export interface PaperUploadOptions {
  title?: string;
  level?: number;
  forceNew?: boolean;
}

/** Paper reviews. */
export function paperMethods({ request }: Transport) {
  const paper = (id: Id) => `/paper-reviews/${id}`;

  return {
    listPaperReviews: <T = unknown>() => request<T>('/paper-reviews'),
    getPaperReview: <T = unknown>(id: Id) => request<T>(paper(id)),
    uploadPaperReview: <T = unknown>(file: Blob, { title = '', level = 5, forceNew = false }: PaperUploadOptions = {}) => {
      const form = new FormData();
      form.append('file', file);
      if (title) form.append('title', title);
      form.append('level', String(level));
      form.append('force_new', String(forceNew));
      return request<T>('/paper-reviews/upload', { method: 'POST', body: form });
    },
    importArxivPaperReview: <T = unknown>({ arxiv, level = 5, forceNew = false }: { arxiv: string; level?: number; forceNew?: boolean }) =>
      request<T>('/paper-reviews/arxiv', withJson('POST', { arxiv, level, force_new: forceNew })),
    getPaperPageImageBlob: (id: Id, page: number, scale = 2) =>
      request<Blob>(`${paper(id)}/pages/${page}.png?scale=${scale}`, { responseType: 'blob' }),
    getPaperPdfBlob: (id: Id) => request<Blob>(`${paper(id)}/pdf`, { responseType: 'blob' }),
    /** A short-lived address of the raw PDF, for opening it outside the app (no token needed). */
    updatePaperAnnotations: <T = unknown>(id: Id, annotations: unknown) =>
      request<T>(`${paper(id)}/annotations`, withJson('PATCH', { user_annotations: annotations })),
    updatePaperReview: <T = unknown>(id: Id, patch: object) => request<T>(paper(id), withJson('PATCH', patch)),
    deletePaperReview: <T = unknown>(id: Id) => request<T>(paper(id), { method: 'DELETE' }),
    askPaperCognitiveZoom: <T = unknown>(id: Id, payload: object) => request<T>(`${paper(id)}/zoom`, withJson('POST', payload)),
    regeneratePaperReview: <T = unknown>(id: Id) => request<T>(`${paper(id)}/regenerate`, { method: 'POST' }),
    answerPaperReview: <T = unknown>(id: Id, answers: unknown, seconds: number) =>
      request<T>(`${paper(id)}/answer`, withJson('POST', { answers, study_seconds: seconds })),
    createTrackFromPaperConcept: <T = unknown>(id: Id, payload: object) =>
      request<T>(`${paper(id)}/create-track`, withJson('POST', payload)),
    paperZoomToReviewItem: <T = unknown>(zoom: Id) => request<T>(`/paper-reviews/zooms/${zoom}/review-item`, { method: 'POST' }),
    getPaperStepAudioBlob: (
      id: Id,
      { sectionIndex = 0, stepIndex = 0, zoomId = null }: { sectionIndex?: number; stepIndex?: number; zoomId?: Id | null } = {},
      signal?: AbortSignal,
    ) =>
      request<Blob>(
        `${paper(id)}/tts`,
        withJson('POST', { section_index: sectionIndex, step_index: stepIndex, zoom_id: zoomId }, { responseType: 'blob', signal }),
      ),
  };
}
