import { classifyReplyLine, type ReplyLine } from './reply-lines';
import { linkLabel, parseReplyInline, type ReplyPiece } from './reply-inline';

describe('classifyReplyLine', () => {
  it.each<[string, ReplyLine]>([
    ['   ', { kind: 'blank' }],
    ['ID: 7f3a9c', { kind: 'dropped' }],
    ['id:ABCDEF0123', { kind: 'dropped' }],
    ['ID: 7f3a9', { kind: 'plain', text: 'ID: 7f3a9' }],
    ['══════', { kind: 'rule' }],
    ['--=__—', { kind: 'rule' }],
    ['-----', { kind: 'plain', text: '-----' }],
    ['## Resumo do dia:', { kind: 'heading', level: 2, text: 'Resumo do dia' }],
    ['##### cinco', { kind: 'plain', text: '##### cinco' }],
    ['⚔️ *Missões* ⚔️', { kind: 'section', text: '⚔️ Missões' }],
    ['== *Status* ==', { kind: 'section', text: '== Status' }],
    ['⚔️ *Missões* 🛡️', { kind: 'plain', text: '⚔️ *Missões* 🛡️' }],
    ['EXP: `████░░` 1234/5000 (25%)', { kind: 'progress', label: 'EXP', amounts: '1.234/5.000', percent: 25, fill: 25, tone: 'accent-gradient' }],
    ['MP: `██` 10/10 (140%)', { kind: 'progress', label: 'MP', amounts: '10/10', percent: 140, fill: 100, tone: 'magic' }],
    ['Stamina: `░` 0/10 (0%)', { kind: 'progress', label: 'Stamina', amounts: '0/10', percent: 0, fill: 0, tone: 'gold' }],
    ['ST: `░` 0/10 (0%)', { kind: 'progress', label: 'ST', amounts: '0/10', percent: 0, fill: 0, tone: 'gold' }],
    ['Vida: `█░` 5/10 (50%)', { kind: 'progress', label: 'Vida', amounts: '5/10', percent: 50, fill: 50, tone: 'bad' }],
    ['Foco: `█░` 5/10 (50%)', { kind: 'progress', label: 'Foco', amounts: '5/10', percent: 50, fill: 50, tone: 'accent-gradient' }],
    ['💪STR: `12` · 🧠 INT: `9`', { kind: 'stats', chips: [{ symbol: '💪', code: 'STR', value: '12' }, { symbol: '🧠', code: 'INT', value: '9' }] }],
    ['💪STR: `12` sozinho', { kind: 'plain', text: '💪STR: `12` sozinho' }],
    ['[2025-03-10 09:12] QUEST.COMPLETED — Missão diária', { kind: 'event', time: '2025-03-10 09:12', type: 'QUEST.COMPLETED', detail: 'Missão diária', tone: 'gold' }],
    ['[09:12] CARD.MOVED', { kind: 'event', time: '09:12', type: 'CARD.MOVED', detail: '', tone: 'info' }],
    ['[09:12] OTHER_KIND.X — y', { kind: 'event', time: '09:12', type: 'OTHER_KIND.X', detail: 'y', tone: 'neutral' }],
    ['[12] CARD.MOVED', { kind: 'plain', text: '[12] CARD.MOVED' }],
    ['+15 EXP — tarefa concluída', { kind: 'points', points: '+15', tone: 'ok', text: 'tarefa concluída' }],
    ['-5 EXP — penalidade', { kind: 'points', points: '-5', tone: 'bad', text: 'penalidade' }],
    ['• item solto', { kind: 'item', text: '• item solto' }],
    ['  - outro', { kind: 'item', text: '- outro' }],
    ['texto comum', { kind: 'plain', text: 'texto comum' }],
  ])('%s', (line, expected) => {
    expect(classifyReplyLine(line)).toEqual(expected);
  });
});

describe('parseReplyInline', () => {
  const link = (href: string, label: string): ReplyPiece => ({ kind: 'link', href, label });
  it.each<[string, ReplyPiece[]]>([
    ['**forte** e *também* e `cod`', [{ kind: 'strong', text: 'forte' }, { kind: 'text', text: ' e ' }, { kind: 'strong', text: 'também' }, { kind: 'text', text: ' e ' }, { kind: 'code', text: 'cod' }]],
    ['veja https://exemplo.org/a. ok', [{ kind: 'text', text: 'veja ' }, link('https://exemplo.org/a.', 'exemplo.org/a.'), { kind: 'text', text: ' ok' }]],
    ['(https://ex.org/)', [{ kind: 'text', text: '(' }, link('https://ex.org/', 'ex.org'), { kind: 'text', text: ')' }]],
    ['[https://ex.org/a?b=1#c]', [{ kind: 'text', text: '[' }, link('https://ex.org/a?b=1#c', 'ex.org/a'), { kind: 'text', text: ']' }]],
    [
      'http://muito-longo.example.com/um/caminho/bem/comprido/mesmo',
      [link('http://muito-longo.example.com/um/caminho/bem/comprido/mesmo', 'muito-longo.example.com/um/caminho/bem/c…')],
    ],
    ['http://[zz', [link('http://[zz', 'http://[zz')]],
    ['http://[\u202Egro.lim\u2066', [link('http://[\u202Egro.lim\u2066', 'http://[gro.lim')]],
    ['javascript:alert(1) e ftp://x.org', [{ kind: 'text', text: 'javascript:alert(1) e ftp://x.org' }]],
  ])('%s', (text, expected) => {
    expect(parseReplyInline(text)).toEqual(expected);
  });

  it('reads 400,000 characters of * and backticks on one line into alternating pieces', () => {
    const pieces = parseReplyInline('*`'.repeat(200_000));
    expect(pieces).toHaveLength(133_334);
    expect(pieces.slice(0, 3)).toEqual([{ kind: 'strong', text: '`' }, { kind: 'code', text: '*' }, { kind: 'strong', text: '`' }]);
    expect(pieces.filter((piece) => piece.kind === 'code')).toHaveLength(66_666);
    expect(pieces.at(-1)).toEqual({ kind: 'text', text: '`' });
  });

  // The rule read plainly, looking ahead from every position: quadratic, for short texts only.
  function plainly(text: string): ReplyPiece[] {
    const pieces: ReplyPiece[] = [];
    let rest = 0;
    const closing = (from: number, mark: string) => {
      for (let j = from; j < text.length; j++) if (text[j] === mark || text[j] === '\n') return text[j] === mark ? j : -1;
      return -1;
    };
    for (let i = 0; i < text.length; ) {
      let found: { piece: ReplyPiece; end: number } | null = null;
      const double = text.startsWith('**', i) ? text.indexOf('**', i + 3) : -1;
      if (double > 0 && !text.slice(i + 2, double).includes('\n')) found = { piece: { kind: 'strong', text: text.slice(i + 2, double) }, end: double + 2 };
      for (const [mark, kind] of [['*', 'strong'], ['`', 'code']] as const) {
        if (found || text[i] !== mark) continue;
        const close = closing(i + 1, mark);
        if (close > i + 1) found = { piece: { kind, text: text.slice(i + 1, close) }, end: close + 1 };
      }
      const address = found ? null : /^https?:\/\/[^\s<>)"'\]]+/i.exec(text.slice(i))?.[0];
      if (address) found = { piece: { kind: 'link', href: address, label: linkLabel(address) }, end: i + address.length };
      if (!found) {
        i++;
        continue;
      }
      if (i > rest) pieces.push({ kind: 'text', text: text.slice(rest, i) });
      pieces.push(found.piece);
      rest = i = found.end;
    }
    if (rest < text.length) pieces.push({ kind: 'text', text: text.slice(rest) });
    return pieces;
  }

  it('reads 3,000 random texts of marks, line breaks and addresses as the rule says', () => {
    const bits = ['*', '**', '`', 'a', ' ', '\n', 'http://x.y', 'h', ')'];
    let seed = 11;
    const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
    for (let n = 0; n < 3000; n++) {
      let text = '';
      for (let k = Math.floor(random() * 30); k > 0; k--) text += bits[Math.floor(random() * bits.length)];
      expect(parseReplyInline(text), JSON.stringify(text)).toEqual(plainly(text));
    }
  });

  it('reads 200,000 lines of "**a" as text, and a closed mark after them as strong', () => {
    const text = `${'**a\n'.repeat(200_000)}*fim*`;
    expect(parseReplyInline(text)).toEqual([{ kind: 'text', text: text.slice(0, -5) }, { kind: 'strong', text: 'fim' }]);
  });
});
