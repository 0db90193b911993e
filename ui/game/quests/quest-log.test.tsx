import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import QuestLog from './quest-log';
import type { RecurringQuest } from './quest-records';

const service = vi.hoisted(() => ({
  getGameQuests: vi.fn(),
  getRecurringQuests: vi.fn(),
  listRecurringQuests: vi.fn(),
  suggestRecurringQuests: vi.fn(),
  refineRecurringQuests: vi.fn(),
  createRecurringQuest: vi.fn(),
  updateRecurringQuest: vi.fn(),
  deleteRecurringQuest: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service }));

let stored: RecurringQuest[];
const suggestion = (title: string) => ({ title, recurrence: 'DAILY', duration_days: 30, card_difficulty: 2, extra: title });

beforeEach(() => {
  vi.clearAllMocks();
  stored = [
    { id: 'r1', title: 'Ler', status: 'ACTIVE', progress_current: 1, progress_total: 10 },
    { id: 'r2', title: 'Correr', status: 'ACTIVE', progress_current: 0, progress_total: 0 },
    { id: 'r3', title: 'Meditar', status: 'PAUSED' },
  ];
  service.getGameQuests.mockImplementation(async (status: string) =>
    status === 'ACTIVE' ? [{ id: 'q1', title: 'Entregar', status: 'ACTIVE', reward_exp: 120 }, { id: 'q2', title: 'Ler', status: 'ACTIVE' }] : [],
  );
  service.getRecurringQuests.mockImplementation(async () => stored);
  // Answers as the service does: only the asked status when one is given.
  service.listRecurringQuests.mockImplementation(async (status?: string) => stored.filter((quest) => !status || quest.status === status));
  service.updateRecurringQuest.mockImplementation(async (id: string, { status }: { status: string }) => {
    stored = stored.map((quest) => (quest.id === id ? { ...quest, status } : quest));
  });
  service.suggestRecurringQuests.mockResolvedValue({ suggestions: [suggestion('A'), suggestion('B'), suggestion('C')] });
});

const footer = () => screen.getByRole('contentinfo').textContent;
async function openRecurring() {
  render(<QuestLog initialTab="recurring" />);
  await screen.findByText('METAS RECORRENTES');
}
async function planThree() {
  fireEvent.click(screen.getByRole('button', { name: 'Nova' }));
  fireEvent.change(screen.getByRole('textbox', { name: 'Objetivo' }), { target: { value: 'Estudar Python' } });
  fireEvent.click(screen.getByRole('button', { name: 'Gerar' }));
  await screen.findByText('SUGESTÕES (3)');
}

describe('quest log', () => {
  it('loads the four lists, counts them and sums the points at stake', async () => {
    render(<QuestLog />);
    expect(screen.getByText('orvel consulta o registro de missões da sua conta…')).toBeTruthy();
    await screen.findByText('Entregar');
    expect(footer()).toBe('2 ativas3 recorrentes0 concluídas0 falhadas120 pontos em jogo');
    fireEvent.click(screen.getByRole('tab', { name: 'Falhadas' }));
    expect(screen.getByText('Nenhuma meta não concluída.')).toBeTruthy();
  });

  it('after pausing a quest reads every status again, so chips and counts stay right', async () => {
    await openRecurring();
    const ler = screen.getByRole('article', { name: 'Ler' });
    fireEvent.click(within(ler).getByRole('button', { name: 'Pausar' }));
    await waitFor(() => expect(screen.queryByRole('article', { name: 'Ler' })).toBeNull());
    expect(service.updateRecurringQuest).toHaveBeenCalledWith('r1', { status: 'PAUSED' });
    expect(footer()).toContain('3 recorrentes');
    fireEvent.click(screen.getByRole('button', { name: 'PAUSADO' }));
    expect(screen.getAllByRole('article').map((card) => card.getAttribute('aria-label'))).toEqual(['Ler', 'Meditar']);
    fireEvent.click(screen.getByRole('button', { name: 'CANCELADO' }));
    expect(screen.getByText('Nenhuma meta cancelled')).toBeTruthy();
  });

  it('settles the days when the field is left or the form sent, never while typing', async () => {
    await openRecurring();
    fireEvent.click(screen.getByRole('button', { name: 'Nova' }));
    const days = screen.getByRole('spinbutton', { name: 'Duração em dias' }) as HTMLInputElement;
    fireEvent.change(days, { target: { value: '' } });
    expect(days.value).toBe('');
    fireEvent.blur(days);
    expect(days.value).toBe('90');
    fireEvent.change(days, { target: { value: '' } });
    fireEvent.change(days, { target: { value: '3' } });
    fireEvent.change(days, { target: { value: '30' } });
    expect(days.value).toBe('30');
    fireEvent.change(screen.getByRole('textbox', { name: 'Objetivo' }), { target: { value: 'Estudar Python' } });
    // Enter in the field sends the form without leaving it.
    fireEvent.submit(days.form!);
    await screen.findByText('SUGESTÕES (3)');
    expect(service.suggestRecurringQuests).toHaveBeenLastCalledWith('Estudar Python', '', 30);
    fireEvent.click(screen.getByRole('button', { name: 'Nova' }));
    const again = screen.getByRole('spinbutton', { name: 'Duração em dias' }) as HTMLInputElement;
    expect(again.value).toBe('30');
    fireEvent.change(again, { target: { value: '900' } });
    fireEvent.blur(again);
    expect(again.value).toBe('365');
  });

  it('sends nothing for an objective of spaces', async () => {
    await openRecurring();
    fireEvent.click(screen.getByRole('button', { name: 'Nova' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Objetivo' }), { target: { value: '   ' } });
    fireEvent.click(screen.getByRole('button', { name: 'Gerar' }));
    expect(screen.getByRole('alert').textContent).toBe('Digite um objetivo');
    expect(service.suggestRecurringQuests).not.toHaveBeenCalled();
  });

  it('refines with every suggestion on screen and keeps the others when one is approved', async () => {
    await openRecurring();
    await planThree();
    expect(service.suggestRecurringQuests).toHaveBeenCalledWith('Estudar Python', '', 90);
    service.refineRecurringQuests.mockResolvedValue({ suggestions: [suggestion('A2'), suggestion('B2'), suggestion('C2')] });
    fireEvent.click(within(screen.getByRole('article', { name: 'B' })).getByRole('button', { name: 'Dar feedback' }));
    const dialog = screen.getByRole('dialog', { name: '[ REFINAR SUGESTÃO ]' });
    fireEvent.change(within(dialog).getByRole('textbox', { name: 'Feedback' }), { target: { value: 'mais curta' } });
    fireEvent.click(within(dialog).getByRole('button', { name: 'Refinar' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(service.refineRecurringQuests).toHaveBeenCalledWith('Estudar Python', '', 90, [suggestion('A'), suggestion('B'), suggestion('C')], 'mais curta');

    service.createRecurringQuest.mockImplementation(async () => {
      stored = [...stored, { id: 'r4', title: 'B2', status: 'ACTIVE' }];
    });
    fireEvent.click(within(screen.getByRole('article', { name: 'B2' })).getByRole('button', { name: 'Aprovar e criar' }));
    await screen.findByText('SUGESTÕES (2)');
    expect(service.createRecurringQuest).toHaveBeenCalledWith(suggestion('B2'));
    expect(screen.getByRole('article', { name: 'A2' })).toBeTruthy();
    expect(screen.getByRole('article', { name: 'C2' })).toBeTruthy();
    await waitFor(() => expect(footer()).toContain('4 recorrentes'));
  });

  it('shows a failed approval in the error line and keeps the suggestion', async () => {
    await openRecurring();
    await planThree();
    service.createRecurringQuest.mockRejectedValue(Object.assign(new Error('Energia insuficiente.'), { status: 409 }));
    fireEvent.click(within(screen.getByRole('article', { name: 'A' })).getByRole('button', { name: 'Aprovar e criar' }));
    expect((await screen.findByRole('alert')).textContent).toBe('Energia insuficiente.');
    expect(screen.getByText('SUGESTÕES (3)')).toBeTruthy();
  });
});
