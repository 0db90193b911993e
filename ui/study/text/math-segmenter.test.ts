import { segmentMath, type TextSegment } from './math-segmenter';

const text = (value: string): TextSegment => ({ kind: 'text', value });
const inline = (value: string): TextSegment => ({ kind: 'math', value, display: false });
const display = (value: string): TextSegment => ({ kind: 'math', value, display: true });

describe('segmentMath', () => {
  it.each<[string, string, TextSegment[]]>([
    ['inline dollars', 'a $x^2$ b', [text('a '), inline('x^2'), text(' b')]],
    ['display dollars across lines, trimmed', 'antes $$\n x+1 \n$$ depois', [text('antes '), display('x+1'), text(' depois')]],
    ['bracket display', '\\[a=b\\]', [display('a=b')]],
    ['paren inline across lines', 'seja \\(a\n+b\\).', [text('seja '), inline('a\n+b'), text('.')]],
    ['lazy matching takes the shortest', '$a$ e $b$', [inline('a'), text(' e '), inline('b')]],
    ['an unclosed dollar on its line stays text', 'custa $5\ne $6 depois', [text('custa $5\ne $6 depois')]],
    ['empty dollars are no math', 'a $$ b', [text('a $$ b')]],
    ['display before inline at the same place', '$$x$$$y$', [display('x'), inline('y')]],
    ['no math at all', 'só texto', [text('só texto')]],
    ['50 000 unclosed brackets', '\\['.repeat(50_000), [text('\\['.repeat(50_000))]],
    ['50 000 unclosed parentheses, then one closing', `${'\\('.repeat(50_000)}x\\)`, [inline(`${'\\('.repeat(49_999)}x`)]],
  ])('delimited: %s', (_name, input, expected) => {
    expect(segmentMath(input)).toEqual(expected);
  });

  it.each<[string, string, TextSegment[]]>([
    ['stops at a word after braces', 'área = \\frac{a}{b} cm', [text('área = '), inline('\\frac{a}{b}'), text(' cm')]],
    ['gives back the trailing space; an accented word ends it', '\\sin x + 1 = 2 então', [inline('\\sin x + 1 = 2'), text(' então')]],
    ['a comma not between digits ends it', '\\alpha,5', [inline('\\alpha'), text(',5')]],
    ['a decimal comma between digits belongs to it', '\\pi 3,14 aprox', [inline('\\pi 3,14'), text(' aprox')]],
    ['a glued word is not a command', 'veja \\pizza e \\textit{x}', [text('veja \\pizza e \\textit{x}')]],
    ['words inside braces are kept', 'v = \\text{m por s} ok', [text('v = '), inline('\\text{m por s}'), text(' ok')]],
    ['nested commands and scripts', '\\sum_{i=1}^{n} i^2 é grande', [inline('\\sum_{i=1}^{n} i^2 é'), text(' grande')]],
    ['trailing operators are given back', 'logo \\sqrt{2} + , fim', [text('logo '), inline('\\sqrt{2}'), text(' + , fim')]],
    ['unknown commands stay text', '\\foo{1} e \\cdot', [text('\\foo{1} e '), inline('\\cdot')]],
    ['inside delimited math nothing is split again', '$\\frac{1}{2}$ e \\pi', [inline('\\frac{1}{2}'), text(' e '), inline('\\pi')]],
  ])('bare commands: %s', (_name, input, expected) => {
    expect(segmentMath(input)).toEqual(expected);
  });

  it('processes at most 30 bare commands in one text segment', () => {
    const input = Array.from({ length: 32 }, (_, i) => `\\pi${i} xx`).join(' ');
    const segments = segmentMath(input);
    expect(segments.filter((s) => s.kind === 'math')).toHaveLength(30);
    expect(segments.at(-1)).toEqual(text(' xx \\pi30 xx \\pi31 xx'));
  });

  it('counts the limit per text segment, so math between delimiters resets it', () => {
    const many = Array.from({ length: 30 }, () => '\\pi ww').join(' ');
    const segments = segmentMath(`${many} $y$ \\pi`);
    expect(segments.at(-1)).toEqual(inline('\\pi'));
  });
});
