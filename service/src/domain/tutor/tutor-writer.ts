import { keyTerms } from '../study/lesson-writer';
import { capitalise, seeded } from '../seeded-text';

// A deterministic stand-in for the real service's teacher: the same question about the same passage and
// material always gives the same answer, written in parts (so it can arrive in parts) in the study text format.

export const TEACHING_FORMATS = ['auto', 'text', 'mindmap', 'interactive', 'audio', 'gif', 'video'] as const;
export type RequestedFormat = (typeof TEACHING_FORMATS)[number];
export type TeachingFormat = Exclude<RequestedFormat, 'auto'>;

export type ConceptNode = { id: string; parent: string | null; label: string; detail: string };
export type QuestionReview = { status: 'invalid' | 'changed' | 'unavailable'; message: string; index: number; lesson?: unknown };

export type TutorBrief = {
  trackTitle: string;
  lessonTitle: string | null;
  excerpt: string;
  question: string;
  hint: boolean;
  format: RequestedFormat;
  sources: { id: string; title: string; text: string }[];
  /** In a question review: the question under review, or null when the lesson has no such question. */
  review?: { index: number; question: { prompt?: unknown; options?: unknown; answer_index?: unknown } | null };
};

export type TutorPlan = {
  format: TeachingFormat;
  parts: string[];
  nodes: ConceptNode[];
  figures: Record<string, unknown>[];
  grounding: { grounded: boolean; sources_used: { id: string; title: string }[] };
  question_review: QuestionReview | null;
  /** The material wanted a video, which this service cannot make: a captioned animation stands in. */
  videoStandIn: boolean;
};

const shortQuote = (text: string) => (text.length > 140 ? `${text.slice(0, 137).trimEnd()}…` : text);

/** What the question asks for when the user left the choice to the teacher. */
export function chooseFormat(requested: RequestedFormat, question: string): TeachingFormat {
  if (requested !== 'auto') return requested;
  const asked = question.toLocaleLowerCase('pt-BR');
  if (/\bmapa\b|esquema|resum/.test(asked)) return 'mindmap';
  if (/[áa]udio|ouvir|escutar/.test(asked)) return 'audio';
  if (/v[íi]deo/.test(asked)) return 'video';
  if (/anima|\bgif\b/.test(asked)) return 'gif';
  if (/gr[áa]fico|interativ|mexer/.test(asked)) return 'interactive';
  return 'text';
}

function reviewQuestion(review: NonNullable<TutorBrief['review']>): { review: QuestionReview | null; part: string } {
  const { index, question } = review;
  if (!question) {
    const message = 'Não encontrei esta questão na lição: ela pode ter sido refeita.';
    return { review: { status: 'unavailable', message, index }, part: message };
  }
  const options = Array.isArray(question.options) ? question.options.map((option) => String(option).trim()) : [];
  const answer = question.answer_index;
  const repeated = new Set(options.map((option) => option.toLocaleLowerCase('pt-BR'))).size !== options.length;
  const answerMissing = answer !== undefined && (!Number.isInteger(answer) || (answer as number) < 0 || (answer as number) >= options.length);
  if (options.length < 2 || repeated || answerMissing || !String(question.prompt ?? '').trim()) {
    const message = 'Esta questão tem um problema nas alternativas e foi anulada: ela não conta contra você.';
    return { review: { status: 'invalid', message, index }, part: `**Conferi a questão ${index + 1}.** ${message}` };
  }
  return {
    review: null,
    part: `**Conferi a questão ${index + 1}.** O enunciado e as ${options.length} alternativas estão coerentes: há exatamente uma resposta certa.`,
  };
}

export function planAnswer(brief: TutorBrief): TutorPlan {
  const asked = brief.question.trim();
  const passage = brief.excerpt.trim();
  const format = chooseFormat(brief.format, asked);
  const random = seeded(JSON.stringify([brief.trackTitle, brief.lessonTitle, passage, asked, brief.hint, format]));
  const subject = `${passage} ${asked}`;
  const terms = keyTerms(`${subject} ${subject}`, 6);
  const topicTerms = terms.length > 0 ? terms : keyTerms(`${brief.trackTitle} ${brief.lessonTitle ?? ''} fundamentos`, 4);
  const focus = capitalise(topicTerms[0] ?? brief.trackTitle);
  const used = brief.sources.filter((source) => topicTerms.some((term) => source.text.toLocaleLowerCase('pt-BR').includes(term)));
  const grounding = { grounded: used.length > 0, sources_used: used.map(({ id, title }) => ({ id, title })) };
  const base: Omit<TutorPlan, 'parts'> = { format, nodes: [], figures: [], grounding, question_review: null, videoStandIn: false };

  if (brief.review) {
    const { review, part } = reviewQuestion(brief.review);
    return { ...base, format: 'text', grounding: { grounded: false, sources_used: [] }, question_review: review, parts: [part] };
  }

  const a = 2 + Math.floor(random() * 7);
  const b = 1 + Math.floor(random() * 9);
  if (brief.hint) {
    return {
      ...base,
      format: 'text',
      parts: [
        `**Uma pista:** comece pelo que a questão já dá. Onde aparece *${focus.toLocaleLowerCase('pt-BR')}*, escreva o que isso significa com as suas palavras.`,
        `Pergunte-se qual propriedade liga os dados ao que se pede. Teste com números pequenos, como $a = ${a}$ e $b = ${b}$, antes de olhar as alternativas.`,
        'Se duas alternativas parecerem certas, procure o caso em que uma delas falha.',
      ],
    };
  }

  const opening = passage
    ? `**${focus}**: vamos por partes. O trecho "${shortQuote(passage)}" diz, em outras palavras, que ${topicTerms.slice(0, 2).join(' e ') || 'a ideia central'} andam juntos.`
    : `**${focus}**: vamos por partes, começando pelo que você perguntou${asked ? `: "${shortQuote(asked)}"` : ''}.`;
  const parts = [
    opening,
    `### De onde vem\nA ideia nasce de uma pergunta simples: o que acontece com ${topicTerms[1] ?? 'o resultado'} quando ${topicTerms[0] ?? 'o dado'} muda? Responder isso passo a passo é o que a lição faz.`,
    `### Um exemplo com números\nTome $a = ${a}$ e $b = ${b}$. Então $a + b = ${a + b}$ e $a \\cdot b = ${a * b}$: troque um dos valores e veja o que muda no resultado.`,
    `### Quando isso não vale\nCuidado com os casos de borda: valores nulos ou negativos costumam quebrar a regra. Sempre confira as condições antes de aplicar.`,
  ];
  const plan: TutorPlan = { ...base, parts };
  if (format === 'mindmap') plan.nodes = conceptMap(focus, topicTerms);
  if (format === 'interactive') {
    plan.figures = [
      {
        kind: 'funcao',
        caption: `Explore ${focus.toLocaleLowerCase('pt-BR')} mudando a escala`,
        interativo: true,
        funcoes: [{ nome: 'quadratica', a: 1, b: 1 }],
        dominio: [-3, 3],
        imagem: [-1, 9],
      },
    ];
  }
  if (format === 'video') {
    plan.format = 'gif';
    plan.videoStandIn = true;
    parts.push('_O vídeo não está disponível neste servidor: preparei uma animação com legendas._');
  }
  return plan;
}

function conceptMap(focus: string, terms: string[]): ConceptNode[] {
  const children = terms.slice(1, 4).map(capitalise);
  const labels = children.length > 0 ? children : ['Definição', 'Exemplo', 'Cuidados'];
  const nodes: ConceptNode[] = [{ id: 'n1', parent: null, label: focus, detail: `A ideia central da explicação: ${focus.toLocaleLowerCase('pt-BR')}.` }];
  labels.forEach((label, index) => nodes.push({ id: `n${index + 2}`, parent: 'n1', label, detail: `Como ${label.toLocaleLowerCase('pt-BR')} se liga a ${focus.toLocaleLowerCase('pt-BR')}.` }));
  nodes.push({ id: `n${labels.length + 2}`, parent: 'n2', label: 'Exemplo com números', detail: 'Troque um valor de cada vez e observe o resultado.' });
  return nodes;
}
