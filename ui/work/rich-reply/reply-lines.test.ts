import { classifyReplyLine, type ReplyLine } from './reply-lines';
import { parseReplyInline, type ReplyPiece } from './reply-inline';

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
});
