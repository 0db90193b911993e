import type { TutorRequest } from './tutor-records';

export const DOUBT_SUGGESTIONS = ['Não entendi esta parte', 'De onde vem isso?', 'Me dá um exemplo com números', 'Quando isso NÃO vale?'];
export const HINT_SUGGESTIONS = ['Uma pista pequena', 'Qual propriedade uso?', 'Me dá um exemplo parecido'];
export const REVIEW_QUESTION = 'Verifique se esta questão e suas alternativas estão corretas.';

export const FORMATS: [string, string][] = [
  ['auto', 'Escolher conforme a pergunta'],
  ['text', 'Explicação aprofundada'],
  ['mindmap', 'Mapa mental'],
  ['interactive', 'Interativo'],
  ['audio', 'Áudio'],
  ['gif', 'GIF'],
  ['video', 'Vídeo'],
];

const MATERIAL_KINDS: Record<string, string> = {
  audio: 'Áudio',
  video: 'Vídeo',
  gif: 'Animação',
  mindmap: 'Mapa',
  interactive: 'Interativo',
  text: 'Texto',
};
export const materialKind = (format: string | undefined) => (format && Object.hasOwn(MATERIAL_KINDS, format) ? MATERIAL_KINDS[format] : 'Explicação');

const hasExcerpt = (request: TutorRequest) => request.excerpt.trim() !== '';

export function panelTitle(request: TutorRequest): string {
  if (request.mode === 'hint') return 'Dica do Assistente';
  return hasExcerpt(request) ? 'Dúvida para o Assistente' : 'Assistente';
}

export function askPlaceholder(request: TutorRequest): string {
  if (request.mode === 'hint') return 'Onde você travou?';
  return hasExcerpt(request) ? 'O que ficou confuso? (opcional: sem escrever nada, explico o trecho do zero)' : 'Pergunte qualquer coisa sobre esta lição';
}

export function askLabel(request: TutorRequest): string {
  if (request.mode === 'hint') return 'Pedir dica';
  return hasExcerpt(request) ? 'Explicar' : 'Perguntar';
}

export function suggestionsFor(request: TutorRequest): string[] {
  if (request.mode === 'hint') return HINT_SUGGESTIONS;
  return request.mode === 'help' ? [] : DOUBT_SUGGESTIONS;
}

/** Where the last job asked from this place is remembered, so reopening the panel there resumes it. */
/** Where a question is asked from: the track, the lesson, and in hint mode the lesson's question. */
export function questionPlace(request: TutorRequest): string {
  const base = `${request.track.id}:${request.lesson?.id ?? 'track'}`;
  return request.mode === 'hint' && request.questionIndex != null ? `${base}:question:${request.questionIndex}` : base;
}

export function resumeKey(userId: string, request: TutorRequest): string {
  return `qz:tutor:${userId}:${questionPlace(request)}`;
}

export const errorText = (error: unknown, fallback: string) => (error instanceof Error && error.message ? error.message : fallback);
