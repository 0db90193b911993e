// The one table of text limits a person meets: the service validates with it and the interface's
// fields stop at it, so the two cannot drift. Pure data and text, no DOM: the service imports it too.

export type FieldLimit = {
  /** Most characters the field accepts (counted after trimming where the service trims). */
  readonly max: number;
  /** Fewest characters; 1 for a field that cannot stay empty. */
  readonly min?: number;
  /** The field as the person knows it, with its article, starting a sentence. */
  readonly label: string;
};

const limit = (max: number, label: string, min?: number): FieldLimit => (min === undefined ? { max, label } : { max, label, min });

export const FIELD_LIMITS = {
  cardTitle: limit(500, 'O título do card', 1),
  cardDescription: limit(16_384, 'A descrição'),
  cardLabel: limit(100, 'O nome da etiqueta', 1),
  projectName: limit(200, 'O nome do projeto', 1),
  projectDescription: limit(5_000, 'A descrição do projeto'),
  taskTitle: limit(500, 'O título da tarefa', 1),
  goalTitle: limit(200, 'O título da meta', 1),
  noteTitle: limit(500, 'O título da nota'),
  noteContent: limit(100_000, 'O conteúdo da nota'),
  trackTitle: limit(200, 'O título da trilha', 1),
  trackTopic: limit(2_000, 'O tema da trilha'),
  trackGuidance: limit(4_000, 'A orientação da trilha'),
  trackFeedback: limit(4_000, 'O que você aprendeu'),
  trackInstructions: limit(4_000, 'As instruções'),
  sourceUrl: limit(2_048, 'O endereço', 1),
  disputeReason: limit(2_000, 'O motivo'),
  paperTitle: limit(300, 'O título do artigo'),
  arxivId: limit(300, 'O ID ou link do arXiv', 1),
  marginNote: limit(4_000, 'A nota de margem'),
  zoomQuestion: limit(2_000, 'A pergunta'),
  // The reader sends the whole paragraph clicked in the PDF, which can fill a page.
  zoomExcerpt: limit(20_000, 'O trecho'),
  tutorQuestion: limit(4_000, 'A pergunta'),
  tutorExcerpt: limit(20_000, 'O trecho'),
  memoryCorrection: limit(2_000, 'A correção', 3),
  wishTitle: limit(300, 'O desejo', 1),
  adminReason: limit(1_000, 'O motivo', 3),
  accessName: limit(100, 'O nome do acesso', 1),
  questGoal: limit(500, 'O objetivo', 1),
  questContext: limit(2_000, 'O contexto'),
  questFeedback: limit(2_000, 'O feedback', 1),
  memorySearch: limit(2_000, 'A busca', 1),
} as const satisfies Record<string, FieldLimit>;

export type FieldLimitName = keyof typeof FIELD_LIMITS;

/** Points of one pen stroke on a paper page (not typed, but limited the same way on both sides). */
export const MAX_STROKE_POINTS = 4_000;

/** A whole number written as pt-BR writes it: 16384 → "16.384". */
export const formatCount = (value: number) => String(Math.trunc(value)).replace(/\B(?=(\d{3})+(?!\d))/g, '.');

/** The sentence that explains a value over the limit. */
export const tooLongMessage = ({ label, max }: FieldLimit) => `${label} pode ter no máximo ${formatCount(max)} caracteres.`;

/** The sentence that explains a value under the minimum (an empty field when the minimum is 1). */
export function tooShortMessage({ label, min = 0 }: FieldLimit): string {
  if (min > 1) return `${label} precisa de ao menos ${formatCount(min)} caracteres.`;
  const [, article] = /^(As|A|Os|O) /.exec(label) ?? [];
  const empty = { A: 'vazia', As: 'vazias', Os: 'vazios' }[article ?? ''] ?? 'vazio';
  return `${label} não pode ficar ${empty}.`;
}
