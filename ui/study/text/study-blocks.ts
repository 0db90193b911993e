export type StudyBlock =
  | { kind: 'gap' }
  | { kind: 'heading'; level: number; text: string }
  | { kind: 'bullet'; text: string }
  | { kind: 'numbered'; marker: string; text: string }
  | { kind: 'paragraph'; text: string };

const HEADING = /^(#{1,6}) (.*)$/;
const NUMBERED = /^(\d+\.) (.*)$/;

/** Reads study text line by line into headings, bullets, numbered items, paragraphs and gaps. */
export function parseStudyBlocks(text: string): StudyBlock[] {
  return text.split(/\r?\n/).map((raw): StudyBlock => {
    const line = raw.trim();
    if (!line) return { kind: 'gap' };
    const heading = HEADING.exec(line);
    if (heading) return { kind: 'heading', level: heading[1].length, text: heading[2] };
    if (/^[-*] /.test(line)) return { kind: 'bullet', text: line.slice(2) };
    const numbered = NUMBERED.exec(line);
    if (numbered) return { kind: 'numbered', marker: numbered[1], text: numbered[2] };
    return { kind: 'paragraph', text: line };
  });
}
