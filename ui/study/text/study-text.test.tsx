import { render, screen } from '@testing-library/react';
import katex from 'katex';
import { StudyText } from './study-text';
import { typesetMath } from './typeset-math';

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
