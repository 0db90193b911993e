import type { StudyLesson } from '../tracks/study-records';

export type RoomStage = 'ler' | 'responder' | 'resultado' | 'arvore';

export interface AnswerResult {
  lesson?: StudyLesson;
  score?: { correct?: number; total?: number };
  outcome?: string;
  level_before?: number;
  level_after?: number;
  level_label?: string;
  exp_awarded?: number;
  exp_result?: { leveled_up?: boolean; new_level?: number };
  card_completed?: boolean;
}

export interface DisputeAnswer extends AnswerResult {
  level_moved?: boolean;
  exp_extra?: number;
}

export type ConceptDelta = { name: string; before?: number; after: number };

/** What the room asks of the tutor (mode "help", "hint" or "doubt"). */
export interface TutorRequest {
  mode: 'help' | 'hint' | 'doubt';
  excerpt: string;
  track: { id: string | number; title: string };
  lesson: StudyLesson | null;
  doubt: unknown;
  context: string;
  questionIndex?: number;
}
