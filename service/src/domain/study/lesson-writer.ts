import { capitalise, seeded } from '../seeded-text';

// A deterministic stand-in for the real service's lesson writer: the same track, level and sources
// always give the same lesson, written in the study text format (Markdown subset, TeX, figures).

export type LessonBrief = {
  trackTitle: string;
  topic: string;
  guidance: string;
  level: number;
  ordinal: number;
  questionCount: number;
  sources: { title: string; text: string }[];
};

/** `concept` names what the question checks, so an answer moves that concept's mastery. */
export type WrittenQuestion = { prompt: string; options: string[]; answer_index: number; explanation: string; bloom: string; concept: string };
export type WrittenLesson = {
  title: string;
  content_md: string;
  figuras: Record<string, unknown>[];
  questions: WrittenQuestion[];
  /** Concepts the lesson teaches, in order; each depends on the one before it. */
  concepts: string[];
};

const BLOOM = ['Lembrar', 'Compreender', 'Aplicar', 'Analisar', 'Avaliar', 'Criar'];
const STOP_WORDS = new Set(
  'about sobre entre para pelas pelos como mais menos muito quando onde porque porém depois antes então também ainda cada outro outra outros outras essas esses estas estes aquela aquele isso isto nosso nossa seus suas dele dela deles delas tudo todos todas qualquer sendo seria foram será serão pode podem deve devem tenha temos ter tem with from that this there their which would could should have'.split(
    ' ',
  ),
);


// A web address names where the material came from; its pieces ("https", "wikipedia") are not its ideas.
const WEB_ADDRESS = /\b[a-z][a-z0-9+.-]*:\/\/\S+|\bwww\.\S+/giu;

/** The most frequent meaningful words of the material, in a stable order. */
export function keyTerms(text: string, count: number): string[] {
  const frequency = new Map<string, number>();
  for (const word of text.replace(WEB_ADDRESS, ' ').toLocaleLowerCase('pt-BR').match(/\p{L}{5,}/gu) ?? []) {
    if (!STOP_WORDS.has(word)) frequency.set(word, (frequency.get(word) ?? 0) + 1);
  }
  return [...frequency.entries()]
    .sort((a, b) => b[1] - a[1] || a[0].localeCompare(b[0]))
    .slice(0, count)
    .map(([word]) => word);
}

function pickFigure(random: () => number, terms: string[]): Record<string, unknown> {
  const choice = Math.floor(random() * 3);
  if (choice === 0) {
    return {
      kind: 'funcao',
      caption: 'Como a escala muda a curva',
      interativo: true,
      funcoes: [{ nome: random() < 0.5 ? 'sin' : 'quadratica', a: 1, b: 1 }, { nome: 'exp', a: 0.5, b: 1 }],
      dominio: [-3, 3],
      imagem: [-2, 4],
    };
  }
  if (choice === 1) {
    return { kind: 'triangulo_retangulo', caption: 'Um triângulo para fixar as razões', oposto: 3 + Math.floor(random() * 3), adjacente: 4 + Math.floor(random() * 3) };
  }
  return {
    kind: 'barras',
    caption: 'Peso de cada ideia no material',
    itens: terms.slice(0, 4).map((term, index) => ({ rotulo: term, valor: 4 - index })),
  };
}

export function writeLesson(brief: LessonBrief): WrittenLesson {
  const material = [brief.topic, brief.guidance, ...brief.sources.map((source) => `${source.title} ${source.text}`)].join('\n');
  const random = seeded(JSON.stringify([brief.trackTitle, brief.topic, brief.guidance, brief.level, brief.ordinal, material]));
  const pool = keyTerms(material, 12);
  const terms = pool.length >= 3 ? pool : [...pool, ...keyTerms(`${brief.trackTitle} fundamentos aplicações exercícios`, 3)];
  // Each lesson moves a little further through the material.
  const start = ((brief.ordinal - 1) * 2) % Math.max(1, terms.length - 2);
  const concepts = [...new Set(terms.slice(start, start + 3).map(capitalise))];
  const focus = concepts[0] ?? capitalise(brief.trackTitle);
  const a = 2 + Math.floor(random() * 7);
  const b = 1 + Math.floor(random() * 9);
  const fromSources = brief.sources.length > 0 ? ` a partir de ${brief.sources.map((source) => `*${source.title}*`).join(', ')}` : '';

  const content_md = [
    `# ${focus}: ${brief.trackTitle}`,
    '',
    `Lição ${brief.ordinal} no nível ${brief.level}${fromSources}. Hoje o foco é **${focus}** e como ${concepts.slice(1).join(' e ') || 'ele'} se apoia nisso.`,
    '',
    '## Ideia central',
    `- ${focus} organiza o que você já sabe sobre ${brief.topic || brief.trackTitle}.`,
    ...concepts.slice(1).map((concept) => `- ${concept} depende de entender ${focus.toLocaleLowerCase('pt-BR')} primeiro.`),
    '',
    '## Um exemplo com números',
    `Considere $f(x) = ${a}x + ${b}$. Para $x = 3$, temos $f(3) = ${a * 3 + b}$.`,
    '',
    `$$\\frac{f(x_2) - f(x_1)}{x_2 - x_1} = ${a}$$`,
    '',
    '1. Identifique o que é dado.',
    '2. Escreva a relação entre as partes.',
    '3. Confira o resultado com um caso simples.',
  ].join('\n');

  const questions: WrittenQuestion[] = [];
  for (let index = 0; index < brief.questionCount; index += 1) {
    const x = 1 + Math.floor(random() * 6);
    const right = a * x + b;
    const wrong = [right + a, right - b, a + x + b].filter((value) => value !== right);
    const answerIndex = Math.floor(random() * 4);
    const options = [...new Set(wrong)].slice(0, 3).map(String);
    while (options.length < 3) options.push(String(right + 10 + options.length));
    options.splice(answerIndex, 0, String(right));
    const concept = concepts[index % Math.max(1, concepts.length)] ?? focus;
    questions.push({
      prompt: `Sobre ${concept.toLocaleLowerCase('pt-BR')}: se $f(x) = ${a}x + ${b}$, quanto vale $f(${x})$?`,
      options,
      answer_index: answerIndex,
      explanation: `Substitua: $${a} \\cdot ${x} + ${b} = ${right}$.`,
      bloom: BLOOM[Math.min(BLOOM.length - 1, Math.floor((brief.level - 1) / 2) + (index % 2))],
      concept,
    });
  }

  return { title: `${focus} · ${brief.trackTitle}`, content_md, figuras: [pickFigure(random, terms)], questions, concepts };
}
