import { randomUUID } from 'node:crypto';
import type { Db } from '../../store/database';
import { notFound } from '../../http/http-error';
import { sql } from '../../store/statements';
import { keyTerms } from '../study/lesson-writer';
import { ownedPaper, pagesOf, zoomRecords } from './paper-store';
import type { Rect } from './lecture-writer';

export const ZOOM_KINDS = ['explain', 'prerequisite', 'intuition', 'math_derivation', 'example', 'pdf_region', 'custom'] as const;

export type ZoomRequest = {
  section_id: string;
  parent_zoom_id: string | null;
  zoom_kind: string;
  concept_name: string;
  excerpt: string;
  question: string;
  page_number: number;
  pdf_rect: Rect | null;
};

export type ZoomRecord = {
  id: string;
  parent_zoom_id: string | null;
  concept_name: string;
  excerpt: string;
  answer_md: string;
  depth: number;
  page_number: number;
  zoom_kind: string;
  presentation_action: { page: number; camera: { x: number; y: number; w: number; h: number }; agent_annotations: unknown[] };
  sub_concepts: { name: string; why: string; question_hint: string }[];
  review_item_id: string | null;
  spawned_track_id: string | null;
  created_at: string;
};

const OPENINGS: Record<string, string> = {
  intuition: 'Vamos do zero, com uma imagem mental antes de qualquer fórmula.',
  prerequisite: 'Para entender este ponto, precisamos de uma base antes.',
  math_derivation: 'Vamos abrir a equação passo a passo.',
  example: 'Um exemplo numérico pequeno deixa isto concreto.',
  pdf_region: 'Olhe a região marcada no PDF.',
  custom: 'Boa pergunta; vamos por partes.',
  explain: 'Vamos destrinchar este trecho.',
};

const clip = (text: string, max: number) => (text.length <= max ? text : `${text.slice(0, max - 1).trimEnd()}…`);
const clamp01 = (value: number) => Math.min(1, Math.max(0, value));

/** Where the answer points on the page: the given region, else the block that holds the excerpt, else the top. */
function regionFor(db: Db, userId: string, paperId: string, page: number, request: ZoomRequest): Rect {
  if (request.pdf_rect) return request.pdf_rect.map(clamp01) as Rect;
  const blocks = pagesOf(ownedPaper(db, userId, paperId)).find((entry) => entry.page === page)?.blocks ?? [];
  const probe = request.excerpt.slice(0, 40).toLocaleLowerCase('pt-BR');
  return blocks.find((block) => block.text.toLocaleLowerCase('pt-BR').includes(probe))?.bbox ?? [0.08, 0.2, 0.9, 0.32];
}

export function ownedZoom(db: Db, userId: string, zoomId: string): { record: ZoomRecord; paperId: string } {
  const row = sql(db, 'SELECT record, paper_id FROM paper_zooms WHERE id = ? AND user_id = ?').get(zoomId, userId) as
    | { record: string; paper_id: string }
    | undefined;
  if (!row) throw notFound('Zoom');
  return { record: JSON.parse(row.record) as ZoomRecord, paperId: row.paper_id };
}

export function saveZoom(db: Db, record: ZoomRecord): void {
  sql(db, 'UPDATE paper_zooms SET record = ? WHERE id = ?').run(JSON.stringify(record), record.id);
}

/** A deterministic deeper explanation of a passage, stored with the paper. */
export function askZoom(db: Db, userId: string, paperId: string, request: ZoomRequest): ZoomRecord {
  const paper = ownedPaper(db, userId, paperId);
  const parent = request.parent_zoom_id
    ? (zoomRecords(db, paperId) as ZoomRecord[]).find((zoom) => zoom.id === request.parent_zoom_id)
    : undefined;
  if (request.parent_zoom_id && !parent) throw notFound('Zoom');
  const page = Math.min(Math.max(1, request.page_number), paper.page_count);
  const rect = regionFor(db, userId, paperId, page, request);
  const concept = request.concept_name || clip(request.excerpt, 80) || 'Trecho';
  const excerpt = request.excerpt || concept;
  const terms = keyTerms(`${excerpt} ${request.question}`, 3).filter((term) => term.toLocaleLowerCase('pt-BR') !== concept.toLocaleLowerCase('pt-BR'));
  const opening = OPENINGS[request.zoom_kind] ?? OPENINGS.explain;
  const answer = [
    `**${concept}** — ${opening}`,
    `O trecho diz: “${clip(excerpt, 300)}”.`,
    request.question ? `Sobre a sua pergunta (“${clip(request.question, 200)}”): a resposta está no papel que ${terms[0] ?? 'este termo'} cumpre no argumento.` : '',
    terms.length > 0 ? `Os fundamentos por trás: ${terms.map((term) => `*${term}*`).join(', ')}.` : '',
  ]
    .filter(Boolean)
    .join('\n\n');
  const record: ZoomRecord = {
    id: randomUUID(),
    parent_zoom_id: parent?.id ?? null,
    concept_name: concept,
    excerpt,
    answer_md: answer,
    depth: (parent?.depth ?? 0) + 1,
    page_number: page,
    zoom_kind: request.zoom_kind,
    presentation_action: {
      page,
      camera: { x: clamp01(rect[0] - 0.04), y: clamp01(rect[1] - 0.05), w: Math.min(1, rect[2] - rect[0] + 0.08), h: Math.max(0.12, rect[3] - rect[1] + 0.1) },
      agent_annotations: [{ id: 'zoom-box', page, kind: 'box', rect, color: '#4ecdc4', label: clip(concept, 40), text: '' }],
    },
    sub_concepts: terms.map((term) => ({
      name: term,
      why: `Sem ${term} o trecho sobre ${clip(concept, 40)} não fecha.`,
      question_hint: `Explique ${term} com um exemplo simples`,
    })),
    review_item_id: null,
    spawned_track_id: null,
    created_at: new Date().toISOString(),
  };
  sql(db, 'INSERT INTO paper_zooms (id, paper_id, user_id, record, created_at) VALUES (?, ?, ?, ?, ?)').run(
    record.id,
    paperId,
    userId,
    JSON.stringify(record),
    record.created_at,
  );
  return record;
}
