import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import PapersPage from './papers-page';
import type { Paper, PaperView } from './paper-records';

const service = vi.hoisted(() => ({
  listPaperReviews: vi.fn(),
  getPaperReview: vi.fn(),
  getPaperPageImageBlob: vi.fn(),
  getPaperStepAudioBlob: vi.fn(),
  updatePaperAnnotations: vi.fn(),
  getPaperPdfBlob: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service }));

const PAPER: Paper = {
  id: 'p1',
  title: 'Atenção Esparsa',
  status: 'READY',
  level: 5,
  has_pdf: true,
  page_count: 2,
  pages_meta: [{ page: 1, width: 612, height: 792, blocks: [{ id: 'b1', text: 'Modelos de atenção comparam posições.', bbox: [0.1, 0.1, 0.9, 0.2] }] }],
  sections: [
    { id: 's1', title: 'Introdução', start_page: 1, key_takeaway: 'Custo quadrático.', presentation_steps: [{ title: 'Passo A', speech_md: 'Veja', page: 1 }, { title: 'Passo B', page: 2 }] },
  ],
  user_annotations: [],
  zooms: [],
};

// The first render of the page's chunk takes its time on a busy machine.
const SLOW = { timeout: 5000 };

function renderPage(view: PaperView) {
  const onNavigate = vi.fn();
  const result = render(<PapersPage view={view} onNavigate={onNavigate} />);
  return { onNavigate, rerender: (next: PaperView) => result.rerender(<PapersPage view={next} onNavigate={onNavigate} />) };
}

beforeEach(() => {
  service.listPaperReviews.mockResolvedValue([{ id: 'p1', title: PAPER.title, status: 'READY', level: 5, page_count: 2, sections: 1 }]);
  service.getPaperReview.mockResolvedValue(PAPER);
  service.getPaperPageImageBlob.mockRejectedValue(new Error('sem imagem'));
  service.updatePaperAnnotations.mockResolvedValue({});
});
afterEach(() => vi.clearAllMocks());

describe('PapersPage routing', () => {
  it('opens the room through the route and closes it when the route stops naming the paper', async () => {
    const page = renderPage({ paperId: null });
    fireEvent.click(await screen.findByRole('button', { name: 'Estudar com o Professor no PDF' }, SLOW));
    expect(page.onNavigate).toHaveBeenCalledWith('papers/p1');
    expect(screen.queryByRole('tablist')).toBeNull();

    page.rerender({ paperId: 'p1' });
    await screen.findByRole('tablist', { name: 'Sala de leitura' }, SLOW);
    expect(screen.getByText('Introdução · Passo 1/2')).toBeTruthy();
    // The text rendition stands in for a page image that could not be fetched.
    await screen.findByText('Modelos de atenção comparam posições.', undefined, SLOW);

    page.rerender({ paperId: null });
    await waitFor(() => expect(screen.queryByRole('tablist')).toBeNull(), SLOW);
    expect(screen.getByRole('heading', { name: /^Sua biblioteca/ })).toBeTruthy();
  });

  it('reports a failed save of the marks, keeps the mark on screen and lands the list on retry', async () => {
    let fail = true;
    service.updatePaperAnnotations.mockImplementation(async () => {
      if (fail) throw new Error('Serviço fora do ar');
      return {};
    });
    renderPage({ paperId: 'p1' });
    await screen.findByText('Modelos de atenção comparam posições.', undefined, SLOW);
    fireEvent.click(screen.getByRole('button', { name: 'Grifar' }));
    fireEvent.click(screen.getByText('Modelos de atenção comparam posições.'));
    await screen.findByRole('alert', undefined, SLOW);
    expect(screen.getByRole('alert').textContent).toContain('Serviço fora do ar');
    expect(document.querySelectorAll('.pdf-umark--highlight')).toHaveLength(1);

    fail = false;
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'Tentar agora' })));
    await waitFor(() => expect(screen.queryByRole('alert')).toBeNull(), SLOW);
    const [, marks] = service.updatePaperAnnotations.mock.calls.at(-1)!;
    expect(marks).toMatchObject([{ kind: 'highlight', page: 1, color: '#f3b34c', text: 'Modelos de atenção comparam posições.', rect: [0.1, 0.1, 0.9, 0.2] }]);
  });
});
