import type { Paper, PaperSection, PresentationStep } from './paper-records';
import { largestOf, smallestOf } from '../../foundation/numbers/extremes';

/** One spoken stop of the lecture: a step of a section, or a whole section without steps. */
export interface LectureEntry {
  id: string;
  section: number;
  step: number;
  title: string;
  speech: string;
  page: number;
  raw: PresentationStep | null;
}

const validPage = (value: unknown): number | null => (typeof value === 'number' && Number.isFinite(value) && value >= 1 ? Math.floor(value) : null);

/** The flat list the lecture runs over, sections in order. */
export function lectureEntries(sections: PaperSection[]): LectureEntry[] {
  return sections.flatMap((section, sectionIndex): LectureEntry[] => {
    const steps = section.presentation_steps ?? [];
    const startPage = validPage(section.start_page) ?? 1;
    if (steps.length === 0) {
      return [
        {
          id: `sec-${sectionIndex}-default`,
          section: sectionIndex,
          step: 0,
          title: section.title ?? '',
          speech: section.key_takeaway || section.professor_md || '',
          page: startPage,
          raw: null,
        },
      ];
    }
    return steps.map((step, stepIndex) => ({
      id: step.id ?? `sec-${sectionIndex}-step-${stepIndex}`,
      section: sectionIndex,
      step: stepIndex,
      title: step.title || section.title || '',
      speech: step.speech_md || section.key_takeaway || '',
      page: validPage(step.page) ?? startPage,
      raw: step,
    }));
  });
}

/** The position of (section, step) in the entries, or the first. */
export function entryIndex(entries: LectureEntry[], section: number, step: number): number {
  const found = entries.findIndex((entry) => entry.section === section && entry.step === step);
  return found < 0 ? 0 : found;
}

/** "Pág. {p}" or "Pág. {first} a {last}". */
export function pageChip(section: PaperSection): string {
  const pages = (section.pages ?? []).map(validPage).filter((page): page is number => page !== null);
  if (pages.length > 1) {
    const first = smallestOf(pages);
    const last = largestOf(pages);
    return first === last ? `Pág. ${first}` : `Pág. ${first} a ${last}`;
  }
  return `Pág. ${pages[0] ?? validPage(section.start_page) ?? 1}`;
}

/** Text fit for speech: math kept as its contents, TeX commands and Markdown marks gone. */
export function cleanForSpeech(text: string): string {
  return text
    .replace(/\$\$([\s\S]*?)\$\$/g, '$1')
    .replace(/\$([^$]*)\$/g, '$1')
    .replace(/\\[a-zA-Z]+/g, ' ')
    .replace(/[`#*_~>{}[\]]/g, ' ')
    .replace(/\s+/g, ' ')
    .trim();
}

/** How long a step lasts when neither audio nor speech synthesis can say it. */
export const timedStepMs = (speed: number) => Math.max(4500, Math.round(7500 / speed));

/** The text of an entry to speak: step speech, else the section's key takeaway, else its title. */
export function spokenEntryText(entry: LectureEntry, section: PaperSection | undefined): string {
  return cleanForSpeech(entry.raw?.speech_md || section?.key_takeaway || section?.title || entry.speech || '');
}

export const audioKey = (paperId: string, section: number, step: number) => `${paperId}:sec-${section}:step-${step}`;
export const zoomAudioKey = (paperId: string, zoomId: string) => `${paperId}:zoom:${zoomId}`;

/** Steps counted over every section ("{n} passos no PDF"). */
export const stepCount = (sections: PaperSection[]) => sections.reduce((sum, section) => sum + (section.presentation_steps?.length ?? 0), 0);

/** Level of a study track made from a paper concept: one below the paper's depth, within 1..6. */
export const trackLevel = (paper: Pick<Paper, 'level'>) => Math.min(6, Math.max(1, (paper.level ?? 5) - 1));

/** The zooms from the root to `active`, following parents for at most 10 levels. */
export function zoomTrail<T extends { id: string; parent_zoom_id?: string | null }>(zooms: T[], active: T): T[] {
  const byId = new Map(zooms.map((zoom) => [zoom.id, zoom]));
  const trail = [active];
  let current = active;
  while (trail.length < 10 && current.parent_zoom_id) {
    const parent = byId.get(current.parent_zoom_id);
    if (!parent || trail.includes(parent)) break;
    trail.unshift(parent);
    current = parent;
  }
  return trail;
}

export interface FoundationConcept {
  name: string;
  parents: string[];
  domain?: string;
  why_needed?: string;
  page?: number;
  opportunities?: number;
  correct?: number;
  p_know?: number;
}

/** The prerequisites as tree concepts; once answered, each counts the questions that name it. */
export function foundationConcepts(paper: Paper): FoundationConcept[] {
  const answered = Boolean(paper.answered_at);
  const questions = paper.questions ?? [];
  const answers = paper.answers ?? [];
  const norm = (name: string) => name.trim().toLocaleLowerCase('pt-BR');
  return (paper.prerequisites_dag ?? []).map((concept) => {
    const base: FoundationConcept = {
      name: concept.name,
      parents: concept.parents ?? [],
      domain: concept.domain,
      why_needed: concept.why_needed,
      page: concept.page,
    };
    if (!answered) return base;
    let opportunities = 0;
    let correct = 0;
    questions.forEach((question, index) => {
      if (!(question.concepts ?? []).some((name) => norm(name) === norm(concept.name))) return;
      opportunities += 1;
      if (Number(answers[index]) === Number(question.answer_index)) correct += 1;
    });
    return opportunities > 0 ? { ...base, opportunities, correct, p_know: correct / opportunities } : base;
  });
}
