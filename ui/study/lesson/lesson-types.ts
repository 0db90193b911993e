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
