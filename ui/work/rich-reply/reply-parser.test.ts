import { parseReply, type ReplyBlock } from './reply-parser';
import { parseCardLine, type CardItem } from './card-line';

const card = (over: Partial<CardItem>): CardItem => ({ difficulty: 3, title: 'T', list: 'Doing', due: null, ago: null, overdue: null, ...over });

describe('parseCardLine', () => {
  it.each<[string, CardItem | null]>([
    ['- (3) Relatório final [Doing] — vence 2025-03-10T23:59 (em 50h)', card({ title: 'Relatório final', due: '10/03 23:59', ago: 'em 2 dias', overdue: false })],
    ['• (8) Deploy [To Do] — venceu 2025-3-1T9:05 (30h atrás) (ID: 7f3a9c0e12)', card({ difficulty: 8, title: 'Deploy', list: 'To Do', due: '01/03 09:05', ago: 'há 1 dia', overdue: true })],
    ['  - (1) Ler [Done] — vence amanhã 05/04 8:30 (3.5h)', card({ difficulty: 1, title: 'Ler', list: 'Done', due: '05/04 8:30', ago: 'em 4h', overdue: false })],
    ['- (5) Sem data [Doing] — vence logo', card({ difficulty: 5, title: 'Sem data', due: null, ago: null, overdue: false })],
    ['- (13) Prova [Doing] — venceu ontem (em 48h)', card({ difficulty: 13, title: 'Prova', ago: 'há 2 dias', overdue: true })],
    ['- (2) Só título [Backlog] (id: ABCDEF)', card({ difficulty: 2, title: 'Só título', list: 'Backlog' })],
    ['- (2) Sem coluna', null],
    ['- Sem dificuldade [Doing]', null],
    ['(3) Sem marcador [Doing]', null],
  ])('%s', (line, expected) => {
    expect(parseCardLine(line)).toEqual(expected);
  });

  // The shape as one expression, to compare with on random lines of the characters that matter.
  const SHAPE = /^\s*[-•]\s*\((\d+)\)\s*(.+?)\s*\[([^\]]+)\]\s*(?:—\s*(venceu|vence)\s*(.+?))?\s*$/;
  it('reads the same title, column and deadline word as the shape on 5,000 random lines', () => {
    const starts = ['- (1)', '• (12) ', ' - (3)  ', '-(2)', '- (5)\t', '- 1'];
    const pieces = [' ', '  ', '[', ']', '[x]', 'a', 'Do', '—', ' — ', 'vence', 'venceu', 'u', ' (ID: 0f)', '\t', '('];
    let hits = 0;
    let seed = 7;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
    for (let n = 0; n < 5000; n++) {
      let line = starts[Math.floor(random() * starts.length)];
      for (let k = Math.floor(random() * 14); k > 0; k--) line += pieces[Math.floor(random() * pieces.length)];
      const m = SHAPE.exec(line.replace(/\s*\(\s*ID:\s*[0-9a-f]+\s*\)\s*$/i, ''));
      const item = parseCardLine(line);
      if (m) hits++;
      expect(item && { title: item.title, list: item.list, overdue: item.overdue }, line).toEqual(
        m && { title: m[2], list: m[3], overdue: m[4] === undefined || m[5] === undefined ? null : m[4] === 'venceu' },
      );
    }
    expect(hits).toBeGreaterThan(300);
  });

  it('reads a line of 100,000 "[" and one "]" in linear time, by its result', () => {
    expect(parseCardLine(`- (1) a ${'['.repeat(100_000)}]x`)).toBeNull();
    expect(parseCardLine(`- (1) a ${'['.repeat(100_000)}]`)?.list).toBe('['.repeat(99_999));
    expect(parseCardLine(`- (2) b${' '.repeat(100_000)}x (ID: 00ff)`)).toBeNull();
  });
});

describe('parseReply', () => {
  const c = (title: string) => card({ title, difficulty: 1, list: 'L' });

  it.each<[string, string, ReplyBlock[]]>([
    ['literal backslash-n splits lines', 'um\\ndois\\n\\ntrês', [{ kind: 'text', lines: ['um', 'dois', '', 'três'] }]],
    [
      'a heading gathers the card lines under it',
      'Veja:\n🔴 **Vencidos** (2):\n- (1) a [L]\n- (1) b [L]\nfim',
      [
        { kind: 'text', lines: ['Veja:'] },
        { kind: 'cards', title: 'Vencidos', count: 2, items: [c('a'), c('b')] },
        { kind: 'text', lines: ['fim'] },
      ],
    ],
    [
      'a heading followed by plain text is shown as text',
      '📋 **Pendentes** (4)\nnada a listar',
      [{ kind: 'text', lines: ['**Pendentes** (4)', 'nada a listar'] }],
    ],
    [
      'a heading at the end, or replaced by another, is kept as text',
      '**A** (1)\n**B** (2)\n- (1) b [L]\n**C** (3)',
      [
        { kind: 'text', lines: ['**A** (1)'] },
        { kind: 'cards', title: 'B', count: 2, items: [c('b')] },
        { kind: 'text', lines: ['**C** (3)'] },
      ],
    ],
    [
      'a plain line between card lines makes two lists',
      '- (1) a [L]\nentre\n- (1) b [L]',
      [
        { kind: 'cards', title: null, count: null, items: [c('a')] },
        { kind: 'text', lines: ['entre'] },
        { kind: 'cards', title: null, count: null, items: [c('b')] },
      ],
    ],
    [
      'a new heading starts a new list right after another',
      '- (1) a [L]\n⚠️ **Outros** (1)\n- (1) b [L]',
      [
        { kind: 'cards', title: null, count: null, items: [c('a')] },
        { kind: 'cards', title: 'Outros', count: 1, items: [c('b')] },
      ],
    ],
    [
      'a closed fence becomes a widget',
      'antes\n  ```a2ui:quiz  \n{"questions": []}\n```\ndepois',
      [
        { kind: 'text', lines: ['antes'] },
        { kind: 'widget', widget: 'quiz', json: '{"questions": []}' },
        { kind: 'text', lines: ['depois'] },
      ],
    ],
    [
      'card lines and headings inside a fence are data',
      '```a2ui:flashcards\n- (1) a [L]\n**X** (1)\n```',
      [{ kind: 'widget', widget: 'flashcards', json: '- (1) a [L]\n**X** (1)' }],
    ],
    [
      'an unclosed fence shows its lines as text',
      'oi\n```a2ui:quiz\n{"questions":\n[1]',
      [
        { kind: 'text', lines: ['oi'] },
        { kind: 'text', lines: ['{"questions":', '[1]'] },
      ],
    ],
    ['other fences are text', '```a2ui:x-y\n```json', [{ kind: 'text', lines: ['```a2ui:x-y', '```json'] }]],
  ])('%s', (_name, input, expected) => {
    expect(parseReply(input)).toEqual(expected);
  });

  it('keeps every line of an unclosed fence of 200,000 lines', () => {
    const lines = Array.from({ length: 200_000 }, (_, i) => `linha ${i}`);
    const blocks = parseReply(['```a2ui:quiz', ...lines].join('\n'));
    expect(blocks).toEqual([{ kind: 'text', lines }]);
  });
});
