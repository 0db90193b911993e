// The study records as the service sends them; every field may be missing in an older answer.
export type Id = string | number;

export interface StudyTrack {
  id: Id;
  title: string;
  topic?: string;
  status?: string;
  level: number;
  level_label?: string;
  lessons_generated?: number;
  lessons_answered?: number;
  total_questions?: number;
  accuracy?: number;
  streak_days?: number;
  max_level_reached?: number;
  extensions?: { date?: string; level_at?: number; feedback?: string; instructions?: string }[];
}

export interface StudyQuestion {
  prompt: string;
  options: string[];
  answer_index?: number;
  explanation?: string;
  bloom?: string;
  disputed?: boolean;
}

export interface StudyLesson {
  id: Id;
  title: string;
  level: number;
  level_after?: number | null;
  lesson_date?: string;
  content_md?: string;
  figuras?: unknown[];
  questions?: StudyQuestion[];
  answers?: number[] | null;
  answered_at?: string | null;
  score_correct?: number | null;
  score_total?: number | null;
  outcome?: string | null;
  study_seconds?: number | null;
}

export interface Concept {
  name: string;
  parents?: string[];
  p_know?: number;
  p_learn?: number;
  p_guess?: number;
  p_slip?: number;
  opportunities?: number;
  correct?: number;
  track_id?: Id;
}

export interface TrackSource {
  id: Id;
  title: string;
  status?: string;
  kind?: string;
  meta?: { indexed_pages?: number | null };
  error?: { message?: string | null; action?: string | null } | null;
}

export interface SourcesAnswer {
  sources?: TrackSource[];
  indexing?: number;
  configured?: boolean;
  error?: string;
}

export interface SourceAdded {
  source_id?: Id;
  status?: string;
  title?: string;
}

export interface GenerationOperation {
  operation_id: Id;
  track_id: Id;
  kind: string;
  status: 'QUEUED' | 'RUNNING' | 'SUCCEEDED' | 'FAILED' | string;
  progress?: { stage?: string } | null;
  poll_after_seconds?: number | null;
  error?: { code?: string; message?: string } | null;
}

/** What the shell passes to say which shelf shows. */
export type StudyView = { shelf: 'overview' } | { shelf: 'revisao' } | { shelf: 'track'; trackId: Id; room?: string };
