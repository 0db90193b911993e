import { parseInlineMarkdown, type InlinePiece } from './inline-markdown';

const t = (text: string): InlinePiece => ({ kind: 'text', text });

describe('parseInlineMarkdown', () => {
  it.each<[string, InlinePiece[]]>([
    ['veja [site](https://exemplo.org/a) já', [t('veja '), { kind: 'link', text: 'site', href: 'https://exemplo.org/a' }, t(' já')]],
    ['[A](HTTP://X.ORG)', [{ kind: 'link', text: 'A', href: 'HTTP://X.ORG' }]],
    ['[doc](/ajuda)', [{ kind: 'link', text: 'doc', href: '/ajuda' }]],
    ['[x](#y)', [{ kind: 'link', text: 'x', href: '#y' }]],
    ['[wiki](https://w.org/Função_(matemática)) fim', [{ kind: 'link', text: 'wiki', href: 'https://w.org/Função_(matemática)' }, t(' fim')]],
    ['[site](data:x)', [t('site')]],
    ['a [js](javascript:alert(1)) b', [t('a js b')]],
    ['[outro](//mal.example)', [t('outro')]],
    ['[outro](/\\mal.example)', [t('outro')]],
    ['[rel](pagina.html)', [t('rel')]],
    ['**negrito** e *itálico* e `code`', [{ kind: 'bold', text: 'negrito' }, t(' e '), { kind: 'italic', text: 'itálico' }, t(' e '), { kind: 'code', text: 'code' }]],
    ['`a*b*c` depois', [{ kind: 'code', text: 'a*b*c' }, t(' depois')]],
    ['um * solto e ` solto', [t('um * solto e ` solto')]],
    ['<img src=x onerror=alert(1)>', [t('<img src=x onerror=alert(1)>')]],
    ['[[x](/a)', [{ kind: 'link', text: '[x', href: '/a' }]],
    ['***a***', [{ kind: 'bold', text: '*a' }, t('*')]],
    ['['.repeat(100_000), [t('['.repeat(100_000))]],
    [`${'\\['.repeat(50_000)}`, [t('\\['.repeat(50_000))]],
    ['[a](x'.repeat(20_000), [t('[a](x'.repeat(20_000))]],
  ])('%s', (input, expected) => {
    expect(parseInlineMarkdown(input)).toEqual(expected);
  });
});
