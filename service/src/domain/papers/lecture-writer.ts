import { createHash } from 'node:crypto';
import { keyTerms } from '../study/lesson-writer';
import type { WrittenBlock, WrittenPage } from './pdf-writer';

// A deterministic stand-in for the real service's lecture writer: the same pages and depth always give
// the same lecture. Every step and mark sits on a real text block of the page it talks about.

export type Rect = [number, number, number, number];
export type Mark = { id: string; page: number; kind: string; rect: Rect; color: string; label: string; text: string };
export type Step = {
  id: string;
  title: string;
  speech_md: string;
  page: number;
  camera: { x: number; y: number; w: number; h: number };
  agent_annotations: Mark[];
  screen_note: string;
};
export type Section = {
  id: string;
  title: string;
  start_page: number;
  pages: number[];
  key_takeaway: string;
  professor_md: string;
  intuition_md: string;
  technical_md: string;
  source_anchor: string;
  symbols: { symbol: string; meaning: string; intuition: string }[];
  presentation_steps: Step[];
};
export type Prerequisite = {
  id: string;
  name: string;
  domain: string;
  page: number;
  importance: 'essencial' | 'recomendado' | 'avancado';
  why_needed: string;
  intuition_md: string;
  parents: string[];
  rect: Rect;
};
export type Question = { prompt: string; options: string[]; answer_index: number; explanation: string; bloom: string; concepts: string[] };
export type Lecture = {
  sections: Section[];
  summary_5c: { problem_solved: string; tldr: string; context: string; contributions: string[]; correctness: string; category: string };
  prerequisites_dag: Prerequisite[];
  questions: Question[];
};

const MAX_SECTIONS = 6;
const STEPS_PER_SECTION = 3;
const MIN_PARAGRAPH = 40;
const MARK_COLORS = ['#9184d9', '#4ecdc4', '#f3b34c'];
const IMPORTANCE = ['essencial', 'recomendado', 'avancado'] as const;
const BLOOM = ['Lembrar', 'Compreender', 'Aplicar', 'Analisar'];
const DEPTH_TONE: Record<number, string> = {
  3: 'Pense nisso como uma ideia do dia a dia antes de qualquer fórmula.',
  5: 'Vamos equilibrar a intuição com o rigor do texto.',
  7: 'Repare nas hipóteses e na forma matemática por trás desta passagem.',
  9: 'Compare com o estado da arte e pergunte onde este argumento pode falhar.',
};

const clip = (text: string, max: number) => (text.length <= max ? text : `${text.slice(0, max - 1).trimEnd()}…`);
const firstSentence = (text: string) => clip(/^(.+?[.!?])(\s|$)/.exec(text)?.[1] ?? text, 240);
const headingLike = (block: WrittenBlock) => block.text.length < 80 && !/[.:;,]$/.test(block.text);
const clamp01 = (value: number) => Math.min(1, Math.max(0, value));
const round3 = (value: number) => Math.round(value * 1000) / 1000;

function seededIndex(seed: string, size: number): number {
  return createHash('sha256').update(seed).digest().readUInt32LE(0) % Math.max(1, size);
}

/** Pages split into at most MAX_SECTIONS runs of neighbouring pages. */
function pageGroups(pageCount: number): number[][] {
  const groups = Math.min(MAX_SECTIONS, pageCount);
  return Array.from({ length: groups }, (_, group) => {
    const from = Math.floor((group * pageCount) / groups) + 1;
    const to = Math.floor(((group + 1) * pageCount) / groups);
    return Array.from({ length: to - from + 1 }, (_, offset) => from + offset);
  });
}

function cameraAround(rect: Rect) {
  const x = clamp01(rect[0] - 0.04);
  const y = clamp01(rect[1] - 0.05);
  return { x: round3(x), y: round3(y), w: round3(clamp01(rect[2] + 0.04) - x), h: round3(Math.max(0.12, clamp01(rect[3] + 0.05) - y)) };
}

function stepMarks(stepId: string, page: number, block: WrittenBlock, index: number, term: string): Mark[] {
  const kind = ['highlight', 'underline', 'box'][index % 3];
  const color = MARK_COLORS[index % MARK_COLORS.length];
  return [
    { id: `${stepId}-m1`, page, kind, rect: block.bbox, color, label: clip(term, 40), text: firstSentence(block.text) },
    {
      id: `${stepId}-m2`,
      page,
      kind: 'margin_note',
      rect: [0.86, block.bbox[1], 0.98, block.bbox[3]],
      color,
      label: 'Nota do Professor',
      text: `Guarde: ${clip(term, 60)}.`,
    },
  ];
}

function writeSection(index: number, pages: number[], byPage: Map<number, WrittenBlock[]>, level: number): Section {
  const blocks = pages.flatMap((page) => (byPage.get(page) ?? []).map((block) => ({ page, block })));
  const heading = blocks.find(({ block }) => headingLike(block));
  const paragraphs = blocks.filter(({ block }) => block.text.length >= MIN_PARAGRAPH);
  const anchors = (paragraphs.length > 0 ? paragraphs : blocks).slice(0, STEPS_PER_SECTION);
  const text = blocks.map(({ block }) => block.text).join(' ');
  const terms = keyTerms(text, 4);
  const title = heading ? clip(heading.block.text, 90) : `Parte ${index + 1}: ${clip(anchors[0]?.block.text ?? 'Leitura', 50)}`;
  const lead = anchors[0]?.block.text ?? title;
  const takeaway = firstSentence(lead);
  const tone = DEPTH_TONE[level] ?? DEPTH_TONE[5];
  const sectionId = `sec-${index + 1}`;
  const steps = anchors.map(({ page, block }, stepIndex): Step => {
    const id = `${sectionId}-step-${stepIndex + 1}`;
    const term = terms[stepIndex % Math.max(1, terms.length)] ?? title;
    return {
      id,
      title: stepIndex === 0 ? title : `${title} · ${clip(term, 30)}`,
      speech_md: `Veja na página ${page}: ${firstSentence(block.text)} ${tone}`,
      page,
      camera: cameraAround(block.bbox),
      agent_annotations: stepMarks(id, page, block, stepIndex, term),
      screen_note: `Foco em **${clip(term, 40)}**`,
    };
  });
  return {
    id: sectionId,
    title,
    start_page: pages[0],
    pages,
    key_takeaway: takeaway,
    professor_md: `${takeaway}\n\n${anchors.slice(1).map(({ block }) => firstSentence(block.text)).join('\n\n')}\n\n${tone}`.trim(),
    intuition_md: `Imagine **${terms[0] ?? title}** como a peça central desta parte: ${takeaway}`,
    technical_md: `Formalmente, a seção apoia-se em ${terms.map((term) => `*${term}*`).join(', ') || 'suas definições'}. ${clip(lead, 400)}`,
    source_anchor: clip(lead, 400),
    symbols: terms.slice(0, 3).map((term) => ({
      symbol: term,
      meaning: firstSentence(blocks.find(({ block }) => block.text.toLocaleLowerCase('pt-BR').includes(term))?.block.text ?? lead),
      intuition: `Onde aparecer "${term}", pense no papel que ele cumpre no argumento da seção.`,
    })),
    presentation_steps: steps,
  };
}

function writePrerequisites(pages: WrittenPage[], title: string): Prerequisite[] {
  const all = pages.flatMap((page) => page.blocks.map((block) => ({ page: page.page, block })));
  const terms = keyTerms(all.map(({ block }) => block.text).join(' '), 5);
  return terms.map((term, index) => {
    const where = all.find(({ block }) => block.text.toLocaleLowerCase('pt-BR').includes(term)) ?? all[0];
    return {
      id: `pre-${index + 1}`,
      name: term.charAt(0).toLocaleUpperCase('pt-BR') + term.slice(1),
      domain: clip(title, 40),
      page: where?.page ?? 1,
      importance: IMPORTANCE[index % IMPORTANCE.length],
      why_needed: `O artigo usa "${term}" para sustentar: ${firstSentence(where?.block.text ?? title)}`,
      intuition_md: `Comece por uma definição curta de **${term}** e um exemplo pequeno.`,
      parents: index === 0 ? [] : [terms[index - 1].charAt(0).toLocaleUpperCase('pt-BR') + terms[index - 1].slice(1)],
      rect: where?.block.bbox ?? [0.08, 0.2, 0.9, 0.32],
    };
  });
}

function writeQuestions(sections: Section[], prerequisites: Prerequisite[]): Question[] {
  const takeaways = sections.map((section) => section.key_takeaway);
  const fillers = ['O artigo não apresenta nenhum resultado.', 'A seção trata apenas da bibliografia.', 'O texto descarta o próprio método.'];
  return sections.map((section, index) => {
    const wrong = [...takeaways.filter((_, other) => other !== index), ...fillers].slice(0, 3);
    const answerIndex = seededIndex(section.id + section.key_takeaway, wrong.length + 1);
    const options = [...wrong];
    options.splice(answerIndex, 0, section.key_takeaway);
    const concept = prerequisites[index % Math.max(1, prerequisites.length)]?.name;
    return {
      prompt: `Qual afirmação resume a seção "${section.title}"?`,
      options,
      answer_index: answerIndex,
      explanation: `A seção começa afirmando: ${section.key_takeaway}`,
      bloom: BLOOM[index % BLOOM.length],
      concepts: concept ? [concept] : [],
    };
  });
}

/** The lecture over the extracted pages, or null when they carry no text to teach from. */
export function writeLecture(title: string, pages: WrittenPage[], level: number): Lecture | null {
  if (!pages.some((page) => page.blocks.length > 0)) return null;
  const byPage = new Map(pages.map((page) => [page.page, page.blocks]));
  const sections = pageGroups(pages.length)
    .filter((group) => group.some((page) => (byPage.get(page) ?? []).length > 0))
    .map((group, index) => writeSection(index, group, byPage, level));
  const prerequisites = writePrerequisites(pages, title);
  const opening = sections[0];
  return {
    sections,
    summary_5c: {
      problem_solved: opening.source_anchor,
      tldr: opening.key_takeaway,
      context: `Um artigo de ${pages.length} página(s) lido na profundidade ${level}.`,
      contributions: sections.slice(0, 3).map((section) => section.key_takeaway),
      correctness: 'Os argumentos seguem o texto extraído do PDF; confira as equações nas páginas marcadas.',
      category: 'Artigo científico',
    },
    prerequisites_dag: prerequisites,
    questions: writeQuestions(sections, prerequisites),
  };
}

/** The text a step or section says aloud, for the speech endpoint. */
export function spokenText(markdown: string): string {
  return markdown
    .replace(/\$\$([\s\S]*?)\$\$|\$([^$]*)\$/g, (_, block?: string, inline?: string) => block ?? inline ?? '')
    .replace(/\\[a-zA-Z]+/g, ' ')
    .replace(/[`#*_~>{}[\]]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

