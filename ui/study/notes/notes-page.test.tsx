import { act, fireEvent, render, screen, within } from '@testing-library/react';
import type { EventStream } from '../../foundation/live/event-stream';
import { EventStreamContext } from '../../foundation/live/window-event-stream';
import NotesPage, { SEARCH_DEBOUNCE_MS } from './notes-page';

const service = vi.hoisted(() => ({
  listNotes: vi.fn(),
  listTags: vi.fn(),
  createNote: vi.fn(),
  updateNote: vi.fn(),
  deleteNote: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));

const NOTES = [
  { id: 'n1', title: 'Livre', content: 'texto', tags: ['a'], category: 'ideia', pinned: false, created_at: '2026-03-01T10:00:00Z', updated_at: '2026-03-05T10:00:00Z' },
  { id: 'n2', title: 'Fixa', content: '', tags: [], category: 'reuniao', pinned: true, created_at: '2026-03-01T10:00:00Z', updated_at: '2026-03-02T10:00:00Z' },
];

const stream = { subscribe: () => () => undefined } as unknown as EventStream;

async function renderPage() {
  render(
    <EventStreamContext.Provider value={stream}>
      <NotesPage />
    </EventStreamContext.Provider>,
  );
  await screen.findByRole('article', { name: 'Livre' });
}

beforeEach(() => {
  localStorage.clear();
  service.listNotes.mockResolvedValue(NOTES);
  service.listTags.mockResolvedValue({ tags: [{ name: 'a', count: 1 }] });
  service.createNote.mockResolvedValue({});
  service.updateNote.mockResolvedValue({});
  service.deleteNote.mockResolvedValue(null);
});
afterEach(() => {
  vi.clearAllMocks();
  vi.useRealTimers();
});

describe('NotesPage', () => {
  it('shows pinned notes first and asks the service once per pause in typing, not per keystroke', async () => {
    await renderPage();
    expect(screen.getAllByRole('article').map((card) => card.getAttribute('aria-label'))).toEqual(['Fixa', 'Livre']);
    vi.useFakeTimers();
    const search = screen.getByRole('searchbox', { name: 'Pesquisar notas' });
    for (const text of ['p', 'pl', 'pla', 'plan']) fireEvent.change(search, { target: { value: text } });
    await act(() => vi.advanceTimersByTimeAsync(SEARCH_DEBOUNCE_MS));
    expect(service.listNotes.mock.calls.map(([filter]) => filter.q)).toEqual([undefined, 'plan']);
  });

  it('"/" outside a text field focuses the search; a tag chip replaces the category filter', async () => {
    await renderPage();
    fireEvent.keyDown(document.body, { key: '/' });
    expect(document.activeElement).toBe(screen.getByRole('searchbox'));

    fireEvent.click(screen.getByRole('button', { name: 'Reuniões' }));
    fireEvent.click(screen.getByRole('button', { name: '#a 1' }));
    await act(async () => undefined);
    expect(service.listNotes).toHaveBeenLastCalledWith({ q: undefined, tag: 'a', category: undefined });
    expect(screen.getByRole('button', { name: 'Todas' }).getAttribute('aria-pressed')).toBe('true');
  });

  it('creates the note when the composer holding only a title loses a mouse press outside', async () => {
    await renderPage();
    fireEvent.click(screen.getByRole('button', { name: /Nova nota/ }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Título' }), { target: { value: '  Só título ' } });
    fireEvent.mouseDown(document.body);
    await act(async () => undefined);
    expect(service.createNote).toHaveBeenCalledWith({ title: 'Só título', content: '', tags: [], category: 'geral', pinned: false });
    await screen.findByRole('button', { name: 'Criar uma nota…' });
  });

  it('keeps the composer and its text when the save fails, with the service message', async () => {
    service.createNote.mockRejectedValue(new Error('cheio'));
    await renderPage();
    fireEvent.click(screen.getByRole('button', { name: /Nova nota/ }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Conteúdo da nota' }), { target: { value: 'rascunho' } });
    fireEvent.click(screen.getByRole('button', { name: 'Salvar' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Falha ao gravar a nota: cheio');
    expect(screen.getByRole<HTMLTextAreaElement>('textbox', { name: 'Conteúdo da nota' }).value).toBe('rascunho');
  });

  it('saves the editor on Escape even without changes, and closes once saved', async () => {
    await renderPage();
    fireEvent.click(within(screen.getByRole('article', { name: 'Livre' })).getByRole('button', { name: /texto/ }));
    const editor = screen.getByRole('dialog', { name: 'Editar nota' });
    fireEvent.keyDown(editor, { key: 'Escape' });
    await act(async () => undefined);
    expect(service.updateNote).toHaveBeenCalledWith('n1', { title: 'Livre', content: 'texto', tags: ['a'], category: 'ideia', pinned: false });
    expect(screen.queryByRole('dialog', { name: 'Editar nota' })).toBeNull();
  });

  it('deletes a card only after the confirm, and pins with the pin alone', async () => {
    await renderPage();
    const card = screen.getByRole('article', { name: 'Livre' });
    fireEvent.click(within(card).getByRole('button', { name: 'Excluir' }));
    fireEvent.click(await screen.findByRole('button', { name: 'Cancelar' }));
    await act(async () => undefined);
    expect(service.deleteNote).not.toHaveBeenCalled();

    fireEvent.click(within(card).getByRole('button', { name: 'Excluir' }));
    fireEvent.click(within(await screen.findByRole('dialog')).getByRole('button', { name: 'Excluir' }));
    await act(async () => undefined);
    expect(service.deleteNote).toHaveBeenCalledWith('n1');

    fireEvent.click(within(card).getByRole('button', { name: 'Fixar' }));
    await act(async () => undefined);
    expect(service.updateNote).toHaveBeenCalledWith('n1', { pinned: true });
  });

  it('shows the empty texts for a search and for an empty board', async () => {
    service.listNotes.mockResolvedValue([]);
    render(
      <EventStreamContext.Provider value={stream}>
        <NotesPage />
      </EventStreamContext.Provider>,
    );
    await screen.findByText('Nenhum registro nas anotações.');
    fireEvent.click(screen.getByRole('button', { name: 'Ideias' }));
    await screen.findByText('Nenhum resultado encontrado.');
  });
});
