import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { RichReply } from './rich-reply';

const quiz = (questions: unknown[]) => `\`\`\`a2ui:quiz\n${JSON.stringify({ questions })}\n\`\`\``;

describe('RichReply text blocks', () => {
  it('draws each line shape', () => {
    const text = [
      '## Resumo:',
      'ID: abcdef12',
      '═══════',
      '⚔️ *Missões* ⚔️',
      'EXP: `███░` 1500/2000 (75%)',
      '❤️HP: `30` ⚡MP: `12`',
      '[10:00] PENALTY.MISSED — perdeu o prazo de uma tarefa muito longa',
      '-3 EXP — atraso',
      '- item com **ênfase**',
      'veja https://exemplo.org/docs',
      'última',
    ].join('\\n');
    const { container } = render(<RichReply text={text} />);
    expect(screen.getByRole('heading', { level: 2 }).textContent).toBe('Resumo');
    expect(container.textContent).not.toContain('abcdef12');
    expect(container.querySelector('hr')).not.toBeNull();
    expect(screen.getByText('⚔️ Missões').className).toContain('rr-section');
    expect(screen.getByText('1.500/2.000 · 75%')).toBeTruthy();
    expect(screen.getByRole('progressbar', { name: 'EXP' }).firstElementChild?.getAttribute('style')).toContain('width: 75%');
    expect(container.querySelectorAll('.rr-stat')).toHaveLength(2);
    expect(screen.getByText('PENALTY.MISSED').className).toContain('rr-tone-bad');
    expect(screen.getByText('-3 pontos').className).toContain('rr-tone-bad');
    expect(screen.getByText('ênfase').tagName).toBe('STRONG');
    const link = screen.getByRole('link', { name: 'exemplo.org/docs' });
    expect(link.getAttribute('title')).toBe('https://exemplo.org/docs');
    expect(link.getAttribute('target')).toBe('_blank');
    expect(link.getAttribute('rel')).toBe('noopener noreferrer');
    // a line break after every plain line but the block's last, none after an item
    expect(link.nextSibling?.nodeName).toBe('BR');
    expect(container.querySelector('.rr-text .rr-unit')?.lastChild?.textContent).toBe('última');
    expect(container.querySelector('.rr-item')?.nextSibling?.nodeName).not.toBe('BR');
  });

  it('keeps service text as text', () => {
    const { container } = render(<RichReply text={'<script>alert(1)</script> <img src=x onerror=alert(2)> [x](javascript:alert(3)) javascript:alert(4)'} />);
    expect(container.querySelector('script, img, a')).toBeNull();
    expect(container.textContent).toContain('<script>alert(1)</script>');
  });

  it('draws a heading with no cards under it as strong text', () => {
    render(<RichReply text={'🟡 **Em andamento** (3)\nnada por aqui'} />);
    expect(screen.getByText('Em andamento').tagName).toBe('STRONG');
    expect(screen.getByText(/\(3\)/)).toBeTruthy();
  });
});

describe('card list view', () => {
  it('lists cards with counts, deadlines and the way to the board', () => {
    const openBoard = vi.fn();
    const text = [
      '🔴 **Atrasadas** (5):',
      '- (13) Prova [Doing] — venceu 2025-03-01T10:00 (30h atrás) (ID: 0a1b2c3d4e)',
      '- (3) Relatório [Doing] — vence 2025-03-10T23:59 (em 50h)',
      '- (21) Sem prazo [To Do]',
    ].join('\n');
    render(<RichReply text={text} onOpenBoard={openBoard} />);
    const list = screen.getByRole('region', { name: 'Atrasadas' });
    expect(within(list).getByText('1 vencidos')).toBeTruthy();
    expect(within(list).getByText('5 tarefas')).toBeTruthy();
    expect(within(list).getByText('venceu 01/03 10:00 · há 1 dia').className).toContain('rr-tone-bad');
    expect(within(list).getByText('vence 10/03 23:59 · em 2 dias').className).toContain('rr-tone-warning');
    expect(within(list).getByText('13').className).toMatch(/rr-tone-bad.*rr-difficulty--strong/);
    expect(within(list).getByText('3').className).not.toContain('strong');
    expect(within(list).getByText('21').className).toContain('rr-tone-magic');
    expect(within(list).getAllByRole('listitem')[2].querySelectorAll('.rr-chip')).toHaveLength(1);
    const button = within(list).getByRole('button');
    expect(button.textContent).toBe(' Abrir Tarefas');
    fireEvent.click(button);
    expect(openBoard).toHaveBeenCalledOnce();
  });

  it('falls back to "Cards" and the number of items, and opens the board by the address', () => {
    render(<RichReply text={'- (1) Única [Done]'} />);
    expect(screen.getByText('Cards')).toBeTruthy();
    expect(screen.getByText('1 tarefas')).toBeTruthy();
    expect(screen.queryByText(/vencidos/)).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Abrir Tarefas' }));
    expect(window.location.hash).toBe('#/board');
  });
});

describe('widgets', () => {
  const questions = [
    { q: 'Capital do Brasil?', options: ['Rio', 'Brasília', 'Recife'], answer: 1, explanation: 'Desde 1960.' },
    { q: '2 + 2?', options: ['4', '5'], answer: 0 },
  ];

  it('locks each answer, marks right and wrong, and counts the right ones at the end', () => {
    render(<RichReply text={quiz(questions)} />);
    expect(screen.getByText('0/2')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Recife' }));
    expect(screen.getByRole('button', { name: 'Recife' }).dataset.state).toBe('wrong');
    expect(screen.getByRole('button', { name: 'Brasília' }).dataset.state).toBe('correct');
    expect(screen.getByRole('button', { name: 'Rio' }).dataset.state).toBe('dimmed');
    for (const name of ['Rio', 'Brasília', 'Recife']) expect(screen.getByRole('button', { name })).toHaveProperty('disabled', true);
    expect(screen.getByText('Desde 1960.')).toBeTruthy();
    expect(screen.getByText('1/2')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Brasília' }));
    expect(screen.getByText('1/2')).toBeTruthy();

    fireEvent.click(screen.getByRole('button', { name: '4' }));
    expect(screen.getByText('2/2 · 1 corretas')).toBeTruthy();
    expect(screen.getByText('1. Capital do Brasil?')).toBeTruthy();
  });

  it('turns flashcards and back', () => {
    render(<RichReply text={'```a2ui:flashcards\n{"cards":[{"front":"H2O","back":"água"},{"front":"NaCl","back":"sal"}]}\n```'} />);
    expect(screen.getByText('Flashcards (2): clique para virar')).toBeTruthy();
    const card = screen.getByRole('button', { name: /H2O/ });
    expect(within(card).getByText('pergunta')).toBeTruthy();
    fireEvent.click(card);
    expect(within(card).getByText('resposta')).toBeTruthy();
    expect(within(card).getByText('água')).toBeTruthy();
    expect(screen.getByRole('button', { name: /NaCl/ })).toBeTruthy();
    fireEvent.click(card);
    expect(within(card).getByText('H2O')).toBeTruthy();
  });

  it.each<[string, string]>([
    ['a quiz without questions', quiz([])],
    ['flashcards without cards', '```a2ui:flashcards\n{"cards": "nenhum"}\n```'],
    ['an unknown kind', '```a2ui:grafico\n{"x": 1}\n```'],
  ])('draws nothing for %s', (_name, text) => {
    const { container } = render(<RichReply text={text} />);
    expect(container.querySelector('.rich-reply')?.textContent).toBe('');
    expect(container.querySelector('.rich-reply :not(.rr-group)')).toBeNull();
  });

  it('shows at most 400 characters of a widget whose JSON does not parse', () => {
    const broken = `{"questions": [${'x'.repeat(500)}`;
    render(<RichReply text={`\`\`\`a2ui:quiz\n${broken}\n\`\`\``} />);
    const raw = document.querySelector('pre.rr-widget-raw');
    expect(raw?.textContent).toBe(broken.slice(0, 400));
  });
});

describe('a long reply', () => {
  // The screen, as far as the reply can tell: the elements watched, made near on demand.
  const watched = new Set<{ target: Element; callback: IntersectionObserverCallback }>();
  class NearObserver {
    private entries: { target: Element; callback: IntersectionObserverCallback }[] = [];
    constructor(private readonly callback: IntersectionObserverCallback) {}
    observe(target: Element) {
      const entry = { target, callback: this.callback };
      this.entries.push(entry);
      watched.add(entry);
    }
    disconnect() {
      for (const entry of this.entries) watched.delete(entry);
    }
  }
  const scrollNear = () => {
    const [entry] = watched;
    if (!entry) return false;
    act(() => entry.callback([{ target: entry.target, isIntersecting: true } as IntersectionObserverEntry], {} as IntersectionObserver));
    return true;
  };
  beforeEach(() => vi.stubGlobal('IntersectionObserver', NearObserver));
  afterEach(() => {
    vi.unstubAllGlobals();
    watched.clear();
  });

  it('draws its first part at once and the rest as it is scrolled to, each line as its shape says', () => {
    const lines = Array.from({ length: 3000 }, (_, i) => (i % 500 === 499 ? `## Parte ${i}` : `linha ${i} com **ênfase**`));
    const { container } = render(<RichReply text={[...lines, 'FIM'].join('\n')} />);
    const drawnLines = () => container.querySelectorAll('strong').length;
    expect(drawnLines()).toBeGreaterThan(100);
    expect(drawnLines()).toBeLessThan(1500);
    expect(container.textContent).not.toContain('FIM');
    let steps = 0;
    while (scrollNear()) steps++;
    expect(steps).toBeGreaterThan(1);
    expect(container.textContent?.endsWith('FIM')).toBe(true);
    expect(drawnLines()).toBe(lines.length - 6);
    expect(screen.getAllByRole('heading', { level: 2 }).map((h) => h.textContent)).toEqual([499, 999, 1499, 1999, 2499, 2999].map((i) => `Parte ${i}`));
  });

  it('draws a listing of 3,000 cards in steps as its list is scrolled, with the counts of all of them', () => {
    const lines = Array.from({ length: 3000 }, (_, i) => `- (${(i % 3) + 1}) Tarefa ${i} [Doing] — venceu 2025-03-10T23:59`);
    const { container } = render(<RichReply text={['🔴 **Atrasadas** (3000):', ...lines].join('\n')} />);
    const rows = () => container.querySelectorAll('.rr-card').length;
    expect(rows()).toBeGreaterThan(10);
    expect(rows()).toBeLessThan(500);
    expect(screen.getByText('3000 tarefas')).toBeTruthy();
    expect(screen.getByText('3000 vencidos')).toBeTruthy();
    while (scrollNear());
    expect(rows()).toBe(3000);
    expect(screen.getByText('Tarefa 2999')).toBeTruthy();
  });

  it('draws a line of 60,000 characters of * and backticks in parts, every piece kept', () => {
    const { container } = render(<RichReply text={'*`'.repeat(30_000)} />);
    const pieces = () => container.querySelectorAll('strong, code').length;
    expect(pieces()).toBeGreaterThan(0);
    expect(pieces()).toBeLessThan(5_000);
    while (scrollNear());
    expect(pieces()).toBe(20_000);
    expect(container.querySelectorAll('.rr-unit').length).toBeGreaterThan(10);
  });
});
