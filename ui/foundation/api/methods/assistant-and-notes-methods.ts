import type { Transport } from '../transport';
import { withJson, type Id } from './request-helpers';

export interface NotesFilter {
  q?: string;
  tag?: string;
  category?: string;
  pinned?: boolean;
}

function notesQuery({ q, tag, category, pinned }: NotesFilter): string {
  const query = new URLSearchParams();
  if (q) query.set('q', q);
  if (tag) query.set('tag', tag);
  if (category) query.set('category', category);
  if (pinned !== undefined) query.set('pinned', String(pinned));
  const text = query.toString();
  return text ? `?${text}` : '';
}

/** Voice and assistant, notes, analytics. */
export function assistantAndNotesMethods({ request }: Transport) {
  return {
    transcribeVoice: <T = unknown>(audio: Blob, signal?: AbortSignal) => {
      const form = new FormData();
      form.append('audio', audio, 'voice');
      return request<T>('/voice/transcribe', { method: 'POST', body: form, signal });
    },
    chatStatus: <T = unknown>() => request<T>('/chat/status'),
    chatTitle: <T = unknown>(payload: object) => request<T>('/chat/title', withJson('POST', payload)),
    ttsStatus: <T = unknown>() => request<T>('/chat/tts/status'),

    listNotes: <T = unknown>(filter: NotesFilter = {}) => request<T>(`/notes${notesQuery(filter)}`),
    getNote: <T = unknown>(id: Id) => request<T>(`/notes/${id}`),
    createNote: <T = unknown>(payload: object) => request<T>('/notes', withJson('POST', payload)),
    updateNote: <T = unknown>(id: Id, payload: object) => request<T>(`/notes/${id}`, withJson('PUT', payload)),
    deleteNote: <T = unknown>(id: Id) => request<T>(`/notes/${id}`, { method: 'DELETE' }),
    listTags: <T = unknown>() => request<T>('/notes/tags'),
    listCategories: <T = unknown>() => request<T>('/notes/categories'),

    getAnalytics: <T = unknown>() => request<T>('/analytics/summary'),
    getDownloadMetrics: <T = unknown>(days = 30) => request<T>(`/analytics/downloads?days=${days}`),
  };
}
