/** The paper records as the service sends them; every field may be missing in older records. */

export type Rect = [number, number, number, number];

export interface Camera {
  x: number;
  y: number;
  w?: number;
  h?: number;
}

export interface ProfessorMark {
  id?: string;
  page?: number;
  kind?: string;
  rect?: Rect;
  color?: string;
  label?: string;
  text?: string;
}

export interface PresentationStep {
  id?: string;
  title?: string;
  speech_md?: string;
  page?: number;
  camera?: Camera | null;
  agent_annotations?: ProfessorMark[];
  screen_note?: string;
}

export interface PaperSection {
  id?: string;
  title?: string;
  start_page?: number;
  pages?: number[];
  key_takeaway?: string;
  professor_md?: string;
  intuition_md?: string;
  technical_md?: string;
  source_anchor?: string;
  symbols?: { symbol: string; meaning: string; intuition: string }[];
  presentation_steps?: PresentationStep[];
}

export interface PageBlock {
  id: string;
  text: string;
  bbox: Rect;
}

export interface PageMeta {
  page: number;
  width?: number;
  height?: number;
  blocks?: PageBlock[];
}

export interface Prerequisite {
  id?: string;
  name: string;
  domain?: string;
  page?: number;
  importance?: string;
  why_needed?: string;
  intuition_md?: string;
  parents?: string[];
  rect?: Rect;
}

export interface Question {
  prompt: string;
  options: string[];
  answer_index: number;
  explanation?: string;
  bloom?: string;
  concepts?: string[];
}

export interface PresentationAction {
  page?: number;
  camera?: Camera | null;
  agent_annotations?: ProfessorMark[];
}

export interface ZoomRecord {
  id: string;
  parent_zoom_id?: string | null;
  concept_name?: string;
  excerpt?: string;
  answer_md?: string;
  depth?: number;
  page_number?: number;
  presentation_action?: PresentationAction | null;
  sub_concepts?: { name: string; why?: string; question_hint?: string }[];
  review_item_id?: string | null;
  spawned_track_id?: string | null;
}

export type MarkKind = 'highlight' | 'underline' | 'note' | 'ink';

export interface UserMark {
  id: string;
  page: number;
  color: string;
  created_at: string;
  kind: MarkKind;
  rect: Rect;
  text?: string;
  points?: [number, number, number][];
}

export interface PaperListEntry {
  id: string;
  title: string;
  status?: string;
  level?: number;
  page_count?: number;
  sections?: number;
  zoom_count?: number;
  answered_at?: string | null;
  score_correct?: number | null;
  score_total?: number | null;
}

export interface Paper {
  id: string;
  title: string;
  authors?: string[];
  source_kind?: string;
  arxiv_id?: string | null;
  level?: number;
  level_label?: string;
  status?: string;
  has_pdf?: boolean;
  pdf_filename?: string;
  page_count?: number;
  pages_meta?: PageMeta[];
  sections?: PaperSection[];
  summary_5c?: {
    problem_solved?: string;
    tldr?: string;
    context?: string;
    contributions?: string[];
    correctness?: string;
    category?: string;
  } | null;
  prerequisites_dag?: Prerequisite[];
  questions?: Question[];
  answers?: number[];
  answered_at?: string | null;
  score_correct?: number | null;
  score_total?: number | null;
  exp_awarded?: number | null;
  zooms?: ZoomRecord[];
  zoom_count?: number;
  user_annotations?: UserMark[];
  linked_track_id?: string | null;
  grounding?: { generation?: { error?: string; sections_failed?: { title: string }[] } };
}

export type RoomTab = 'aula' | 'fundamentos' | 'verificacao' | 'sintese';
export type StudioLayout = 'split' | 'pdf' | 'text';
export type ExplanationMode = 'intuition' | 'professor' | 'technical';
export type PdfTool = 'pan' | 'zoom_select' | 'highlight' | 'underline' | 'pen' | 'note' | 'eraser';

export interface PaperView {
  paperId: string | null;
}
