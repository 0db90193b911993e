import { createHash } from 'node:crypto';
import { HttpError } from '../../http/http-error';
import { writeTextPdf, type PageText } from './pdf-writer';

// Papers this service writes itself: the demo paper, and the stand-in for an arXiv import (the real
// service fetches the article; this one has no network and writes a PDF about the id instead).

const DEMO_TITLE = 'Atenção Esparsa para Sequências Longas';
const DEMO_AUTHORS = ['Marina Couto', 'Rafael Lins'];

const DEMO_PAGES: PageText[] = [
  {
    heading: 'Introdução e motivação',
    paragraphs: [
      'Modelos de atenção comparam cada posição de uma sequência com todas as outras, e por isso o custo cresce com o quadrado do comprimento. Em textos longos esse custo domina o treinamento.',
      'Propomos uma atenção esparsa em blocos: cada posição olha apenas para uma vizinhança local e para alguns tokens globais, o que reduz o custo para linear no comprimento da sequência.',
      'A intuição é a de um leitor que lê com atenção a frase atual e volta de vez em quando aos títulos das seções para não perder o fio do argumento.',
    ],
  },
  {
    heading: 'Método: janelas locais e tokens globais',
    paragraphs: [
      'A matriz de atenção é dividida em blocos de tamanho fixo. Cada bloco calcula a função softmax apenas sobre a própria janela e sobre um conjunto pequeno de tokens globais compartilhados.',
      'Os tokens globais funcionam como uma memória resumida: eles recebem atenção de todas as posições e a devolvem, de modo que a informação atravessa a sequência inteira em duas etapas.',
      'A escolha do tamanho da janela equilibra custo e alcance; janelas de 128 posições preservam quase toda a qualidade da atenção completa nos nossos testes.',
    ],
  },
  {
    heading: 'Resultados e limitações',
    paragraphs: [
      'Em documentos de dezesseis mil tokens, o método usa oito vezes menos memória que a atenção completa e perde menos de um ponto de exatidão nas tarefas de resposta a perguntas.',
      'A principal limitação aparece quando a resposta depende de duas passagens distantes que nenhum token global resume bem; nesses casos a atenção completa ainda vence.',
      'Concluímos que a atenção esparsa em blocos é uma troca favorável para sequências longas e indicamos a escolha adaptativa de tokens globais como trabalho futuro.',
    ],
  },
];

/** The demo paper's PDF (three pages) and where its paragraphs lie. */
export function demoPaper() {
  return { title: DEMO_TITLE, authors: DEMO_AUTHORS, filename: 'atencao-esparsa.pdf', ...writeTextPdf(DEMO_TITLE, DEMO_PAGES, DEMO_AUTHORS.join(', ')) };
}

/** A long paper of `pageCount` pages made from the demo's text, for measuring how the room copes with size. */
export function longPaper(pageCount: number) {
  const pages = Array.from({ length: pageCount }, (_, index): PageText => {
    const source = DEMO_PAGES[index % DEMO_PAGES.length];
    return { heading: `${index + 1}. ${source.heading}`, paragraphs: source.paragraphs };
  });
  return writeTextPdf(`${DEMO_TITLE} (${pageCount} páginas)`, pages, DEMO_AUTHORS.join(', '));
}

const ARXIV_NEW = /^(\d{4}\.\d{4,5})(v\d+)?$/;
const ARXIV_OLD = /^([a-z-]+(?:\.[A-Z]{2})?\/\d{7})(v\d+)?$/;

/** The arXiv id in an id or an arxiv.org link as typed, or a 422. */
export function arxivId(typed: string): string {
  let candidate = typed.trim().replace(/^arxiv:/i, '');
  const link = /^https?:\/\/(?:www\.|export\.)?arxiv\.org\/(?:abs|pdf)\/(.+?)(?:\.pdf)?\/?$/i.exec(candidate);
  if (link) candidate = link[1];
  const match = ARXIV_NEW.exec(candidate) ?? ARXIV_OLD.exec(candidate);
  if (!match) {
    throw new HttpError(422, 'Informe um ID do arXiv (ex.: 1706.03762) ou o link da página do artigo.');
  }
  return match[0];
}

/** The stand-in article for an arXiv id: the same id always gives the same PDF. */
export function arxivStandIn(id: string) {
  const variant = createHash('sha256').update(id).digest().readUInt8(0) % DEMO_PAGES.length;
  const pages = DEMO_PAGES.map((_, index) => DEMO_PAGES[(index + variant) % DEMO_PAGES.length]);
  const title = `arXiv ${id}: ${pages[0].heading}`;
  return { title, filename: `${id.replace('/', '_')}.pdf`, ...writeTextPdf(title, pages) };
}
