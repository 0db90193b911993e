import { render, screen } from '@testing-library/react';
import katex from 'katex';
import { StudyText } from './study-text';
import { isTypeset, MAX_TEX_LENGTH, MAX_TEX_SIZE_EM, typesetMath } from './typeset-math';

describe('StudyText', () => {
  it('draws blocks with typeset math and inline Markdown', () => {
    const { container } = render(<StudyText text={'# Seno de $\\theta$\n- veja [guia](https://ex.org/x) e **isto**\n\n2. \\frac{1}{2} de `x`'} />);
    expect(screen.getByRole('heading', { level: 1 }).querySelector('.katex')).not.toBeNull();
    const link = screen.getByRole('link', { name: 'guia' });
    expect(link).toHaveProperty('target', '_blank');
    expect(link.getAttribute('rel')).toBe('noopener noreferrer');
    expect(screen.getByText('isto').tagName).toBe('STRONG');
    expect(screen.getByText('2.').className).toContain('study-number');
    expect(container.querySelectorAll('.katex')).toHaveLength(2);
    expect(container.querySelector('.study-gap')).not.toBeNull();
  });

  it('never turns service text into markup, and KaTeX links stay off', () => {
    const { container } = render(
      <StudyText text={'<img src=x onerror="alert(1)"> $\\href{javascript:alert(1)}{x}$ $\\url{javascript:alert(2)}$ [a](javascript:alert(3))'} />,
    );
    expect(container.querySelector('img')).toBeNull();
    expect(container.querySelector('a')).toBeNull();
    expect(container.innerHTML).not.toMatch(/href="javascript/i);
    expect(container.textContent).toContain('<img src=x onerror="alert(1)">');
  });

  it('shows display math as a block and the TeX source when typesetting fails', () => {
    const spy = vi.spyOn(katex, 'renderToString').mockImplementation(() => {
      throw new Error('renderer down');
    });
    try {
      render(<StudyText text={'antes $$\\frac{9}{7}$$ depois'} />);
      const raw = screen.getByText('\\frac{9}{7}');
      expect(raw.tagName).toBe('CODE');
      expect(raw.className).toContain('study-math--display');
    } finally {
      spy.mockRestore();
    }
  });

  it('typesets each formula once and reuses it', () => {
    const spy = vi.spyOn(katex, 'renderToString');
    try {
      typesetMath('y = \\sqrt{77}', false);
      typesetMath('y = \\sqrt{77}', false);
      typesetMath('y = \\sqrt{77}', true);
      expect(spy).toHaveBeenCalledTimes(2);
    } finally {
      spy.mockRestore();
    }
  });
});

describe('a long StudyText', () => {
  it('paints the first blocks at once and the rest right after', async () => {
    const text = Array.from({ length: 120 }, (_, i) => `parágrafo ${i}`).join('\n');
    const { container } = render(<StudyText text={text} />);
    expect(screen.getByText('parágrafo 0')).toBeTruthy();
    expect(await screen.findByText('parágrafo 119')).toBeTruthy();
    expect(container.querySelectorAll('.study-paragraph')).toHaveLength(120);
  });
});

describe('bounded typesetting', () => {
  const emLengths = (html: string) => Array.from(html.matchAll(/:\s*(-?\d+(?:\.\d+)?)em/g), (m) => Math.abs(Number(m[1])));

  it('shows a formula longer than the limit as its source, without calling the renderer', () => {
    const spy = vi.spyOn(katex, 'renderToString');
    try {
      const tex = 'x+'.repeat(MAX_TEX_LENGTH);
      expect(typesetMath(tex, false)).toBeNull();
      expect(isTypeset(tex, false)).toBe(true);
      const { container } = render(<StudyText text={`$${tex}$`} />);
      expect(container.querySelector('.study-math--raw')?.textContent).toBe(tex);
      expect(spy).not.toHaveBeenCalled();
      expect(typesetMath('x+'.repeat(MAX_TEX_LENGTH / 2 - 1) + 'x', false)).toContain('katex');
    } finally {
      spy.mockRestore();
    }
  });

  it('caps the sizes a formula asks for', () => {
    const html = typesetMath('\\rule{100000em}{100000em}', true)!;
    expect(html).toContain('katex');
    expect(Math.max(...emLengths(html))).toBeLessThanOrEqual(MAX_TEX_SIZE_EM);
  });

  it.each(['\\raisebox{-100000em}{x}', '\\rule[-100000em]{1em}{1em}', '\\kern-100000em x', '\\hspace{-50000pt}x'])(
    'refuses %s, which would reach far outside its block',
    (tex) => {
      expect(typesetMath(tex, false)).toBeNull();
      const { container } = render(<StudyText text={`a $${tex}$ b`} />);
      expect(container.querySelector('.study-math--raw')?.textContent).toBe(tex);
    },
  );

  it('stops a macro that expands without end, with a short error in place of the formula', () => {
    const bomb = '\\def\\a{xxxxxxxxxx}\\def\\b{\\a\\a\\a\\a\\a\\a\\a\\a\\a\\a}\\def\\c{\\b\\b\\b\\b\\b\\b\\b\\b\\b\\b}\\c\\c\\c\\c\\c\\c\\c\\c\\c\\c';
    const html = typesetMath(bomb, false)!;
    expect(html).toContain('Too many expansions');
    expect(html.length).toBeLessThan(2000);
    expect(typesetMath('\\def\\x{\\x}\\x', false)).toContain('Too many expansions');
  });
});
