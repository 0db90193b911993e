import { parseWidgetJson } from './widget-json';
import { parseReply } from './reply-parser';

describe('parseWidgetJson', () => {
  it.each<[string, string, unknown]>([
    ['plain JSON', '{"a": [1, 2]}', { a: [1, 2] }],
    ['pretty-printed JSON', '{\n  "a": "x"\n}', { a: 'x' }],
    ['a line break inside a string', '{"q": "linha 1\nlinha 2"}', { q: 'linha 1\nlinha 2' }],
    ['an escaped quote before the break', '{"q": "diz \\"oi\\"\nfim", "b": 1}', { q: 'diz "oi"\nfim', b: 1 }],
  ])('reads %s', (_name, json, expected) => {
    expect(parseWidgetJson(json)).toEqual({ ok: true, data: expected });
  });

  it.each(['{"a": ', 'quiz', '{"a": "x"\n"b": 1}'])('refuses %j', (json) => {
    expect(parseWidgetJson(json)).toEqual({ ok: false });
  });

  it('reads a quiz whose reply carried backslash-n escapes inside its strings', () => {
    const reply = '```a2ui:quiz\\n{"questions": [{"q": "Linha\\nnova?", "options": ["a"], "answer": 0}]}\\n```';
    const [block] = parseReply(reply);
    expect(block.kind === 'widget' && parseWidgetJson(block.json)).toEqual({
      ok: true,
      data: { questions: [{ q: 'Linha\nnova?', options: ['a'], answer: 0 }] },
    });
  });
});
