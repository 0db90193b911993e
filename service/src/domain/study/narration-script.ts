// A deterministic stand-in for the real service's spoken script: the lesson read as a teacher would,
// one chapter per section, with formulas said in words.

export type Chapter = { title: string; text: string };

const SPOKEN_SYMBOLS: [RegExp, string | ((command: string) => string)][] = [
  [/\\frac\{([^{}]*)\}\{([^{}]*)\}/g, ' $1 sobre $2 '],
  [/\\sqrt\{([^{}]*)\}/g, ' raiz de $1 '],
  [/\\(cdot|times)/g, ' vezes '],
  [/\\neq/g, ' diferente de '],
  [/\\(leq|le)\b/g, ' menor ou igual a '],
  [/\\(geq|ge)\b/g, ' maior ou igual a '],
  [/\\log/g, ' log '],
  [/\\[a-zA-Z]+/g, (command) => ` ${command.slice(1)} `],
  [/\^/g, ' elevado a '],
  [/_/g, ' índice '],
  [/=/g, ' igual a '],
  [/\+/g, ' mais '],
  [/(?<=\s|^)-(?=\s|\d|[a-z])/g, ' menos '],
  [/[{}]/g, ' '],
];

/** A formula said in words, roughly as a teacher reads it aloud. */
export function speakFormula(tex: string): string {
  let text = tex;
  for (const [pattern, spoken] of SPOKEN_SYMBOLS) text = typeof spoken === 'string' ? text.replace(pattern, spoken) : text.replace(pattern, spoken);
  return text.replace(/\s+/g, ' ').trim();
}

/** Markdown and TeX turned into plain sentences. */
export function speakable(markdown: string): string {
  return markdown
    .replace(/\$\$([\s\S]+?)\$\$/g, (_, tex: string) => ` ${speakFormula(tex)}. `)
    .replace(/\$([^$\n]+)\$/g, (_, tex: string) => speakFormula(tex))
    .replace(/^\s*#+\s*/gm, '')
    .replace(/^\s*[-*]\s+/gm, '')
    .replace(/[*_`]/g, '')
    .replace(/\[([^\]]*)\]\([^)]*\)/g, '$1')
    .split(/\n+/)
    .map((line) => line.trim())
    .filter(Boolean)
    .map((line) => (/[.!?:;]$/.test(line) ? line : `${line}.`))
    .join(' ');
}

export function narrationScript(lesson: { title: string; content_md: string; questions: unknown[] }): Chapter[] {
  const sections = lesson.content_md.split(/^##\s+/m);
  const opening = sections[0].replace(/^#\s+.*$/m, '');
  const chapters: Chapter[] = [{ title: 'Abertura', text: `Olá! Hoje a aula é sobre ${speakable(lesson.title)} ${speakable(opening)}`.trim() }];
  for (const section of sections.slice(1)) {
    const [heading, ...body] = section.split('\n');
    chapters.push({ title: heading.trim(), text: speakable(body.join('\n')) || speakable(heading) });
  }
  const topics = chapters.slice(1).map((chapter) => chapter.title.toLocaleLowerCase('pt-BR'));
  const count = lesson.questions.length;
  chapters.push({
    title: 'Recapitulação',
    text: `Para fechar, recapitulando: ${topics.length > 0 ? `vimos ${topics.join(', ')}` : 'vimos a ideia central da lição'}. ${
      count > 0 ? `Agora é com você: ${count === 1 ? 'uma questão espera' : `${count} questões esperam`} pela sua resposta.` : 'Releia o que ficou difícil.'
    }`,
  });
  return chapters;
}
