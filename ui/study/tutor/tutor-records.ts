/** The records the tutor reads from the service, as far as the panel relies on them. */

export type Id = string | number;

export interface Doubt {
  id: Id;
  lesson_id?: Id | null;
  excerpt?: string;
  question?: string;
  answer?: string;
  review_item_id?: Id | null;
}

export interface QuestionReview {
  status: 'invalid' | 'changed' | 'unavailable' | string;
  message?: string;
  lesson?: unknown;
  index?: number;
}

export interface TeachingFile {
  name: string;
  kind: string;
}

export interface ConceptNode {
  id: string;
  parent?: string | null;
  label: string;
  detail?: string;
}

export interface TeachingResult {
  answer?: string;
  partial_answer?: string;
  doubt?: Doubt | null;
  question_review?: QuestionReview | null;
  format?: string;
  files?: TeachingFile[];
  figures?: Record<string, unknown>[];
  nodes?: ConceptNode[];
  grounding?: { grounded?: boolean; sources_used?: { id: Id; title?: string }[] };
}

export interface TeachingJob {
  id: Id;
  status: string;
  conversation_id?: Id | null;
  payload?: { question?: string; excerpt?: string };
  created_at?: string;
  error?: { message?: string } | null;
  result?: TeachingResult | null;
}

export interface ConversationMessage {
  id: Id;
  role: string;
  content: string;
}

export type TutorMode = 'doubt' | 'help' | 'hint';

/** What a study screen passes to open the tutor. */
export interface TutorRequest {
  mode: TutorMode;
  excerpt: string;
  track: { id: Id; title: string };
  lesson?: { id: Id; title?: string } | null;
  existing?: Doubt | null;
  contexto?: string;
  questionIndex?: number | null;
}

