import { act, render, screen, within } from '@testing-library/react';
import type { EventStream } from '../../foundation/live/event-stream';
import type { LiveEvent } from '../../foundation/live/live-event';
import { EventStreamContext } from '../../foundation/live/window-event-stream';
import { HuntContext, type HuntContextValue } from '../hunts/hunt-context';
import NucleoPage from './nucleo-page';
import { prefetchNucleoDay } from './nucleo-prefetch';

const service = vi.hoisted(() => ({
  getGameProfile: vi.fn(),
  getDailySurvival: vi.fn(),
  getDesafio: vi.fn(),
  reivindicarDesafio: vi.fn(),
  getBoard: vi.fn(),
  getStudyReviewStats: vi.fn(),
  listStudyTracks: vi.fn(),
  getGameQuests: vi.fn(),
  triggerSync: vi.fn(),
}));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));
vi.mock('../../foundation/session/auth-context', () => ({ useAuth: () => ({ user: { user_id: 'u1', name: 'Ana Souza' } }) }));

const tomorrow = new Date(Date.now() + 30 * 3_600_000).toISOString();

function answerDay({ boardFails = false } = {}) {
  service.getGameProfile.mockResolvedValue({ streak_days: 4, stamina_current: 80, stamina_max: 100, level: 3, rank: 'C', exp: 50, exp_to_next: 200 });
  service.getDailySurvival.mockResolvedValue({ target_met: false, cards_completed: 0 });
  service.getDesafio.mockResolvedValue({ concluido: false, recompensa_reivindicada: false, desafio: { titulo: 'Conclua 3 tarefas hoje', recompensa_exp: 50, progresso: 1, alvo: 3 } });
  service.getGameQuests.mockResolvedValue([]);
  service.triggerSync.mockResolvedValue(null);
  if (boardFails) service.getBoard.mockRejectedValue(new Error('down'));
  else {
    service.getBoard.mockResolvedValue({
      columns: [
        { name: 'Doing', cards: [{ id: 'c1', name: '(3) Escrever [25 min]', due: tomorrow }, { id: 'c2', title: 'Revisar PR' }] },
        { name: 'Done', cards: [{ id: 'c3', title: 'Feito' }] },
      ],
    });
  }
}

function renderPage(hunt: Partial<HuntContextValue> = {}) {
  const listeners = new Set<(event: LiveEvent) => void>();
  const stream = { subscribe: (listener: (event: LiveEvent) => void) => (listeners.add(listener), () => listeners.delete(listener)) } as unknown as EventStream;
  const openPicker = vi.fn();
  const ask = vi.fn();
  const go = vi.fn();
  render(
    <EventStreamContext.Provider value={stream}>
      <HuntContext.Provider value={{ hunt: null, openPicker, ...hunt } as HuntContextValue}>
        <NucleoPage go={go} ask={ask} />
      </HuntContext.Provider>
    </EventStreamContext.Provider>,
  );
  const emit = (event: LiveEvent) => listeners.forEach((listener) => listener(event));
  return { openPicker, ask, go, emit };
}

describe('NucleoPage', () => {
  afterEach(() => vi.clearAllMocks());

  it('reads the day, shows the next step with its actions, the plan and the state column', async () => {
    answerDay();
    const { openPicker, ask, go } = renderPage();
    expect(screen.getByText('Lendo o seu dia…')).toBeTruthy();
    expect(screen.getByRole('heading', { level: 1 }).textContent).toMatch(/^(Bom dia|Boa tarde|Boa noite), Ana\.$/);
    await screen.findByText('2 passos no seu dia. Começo pelo mais urgente.');
    expect(service.getStudyReviewStats).not.toHaveBeenCalled();

    const next = screen.getByRole('article', { name: 'Próximo passo' });
    expect(within(next).getByText('PRÓXIMO PASSO · TRABALHO')).toBeTruthy();
    expect(within(next).getByRole('heading').textContent).toBe('Escrever');
    act(() => within(next).getByRole('button', { name: 'Iniciar sessão de foco' }).click());
    expect(openPicker).toHaveBeenCalledWith(expect.objectContaining({ id: 'c1', name: '(3) Escrever [25 min]' }));
    act(() => within(next).getByRole('button', { name: 'Pedir ao assistente' }).click());
    expect(ask).toHaveBeenCalledWith('Me ajude com o próximo passo de hoje: Escrever (em andamento).');
    act(() => within(next).getByRole('button', { name: 'Abrir o quadro' }).click());
    expect(go).toHaveBeenCalledWith('board');

    const plan = screen.getByRole('list', { name: 'Plano de hoje' });
    expect(within(plan).getByRole('button').textContent).toBe('02Revisar PREm andamentoTrabalho');

    const state = screen.getByRole('complementary', { name: 'Seu estado' });
    expect(within(state).getByText(/^Restam \d+h \d\dm\. Sem ela, a sequência de 4 dias reinicia\.$/)).toBeTruthy();
    expect(within(state).getByText('80/100')).toBeTruthy();
    expect(within(state).getByText('3 · C')).toBeTruthy();
    expect(within(state).getByRole('meter', { name: 'Pontos: 50 de 200' }).getAttribute('aria-valuenow')).toBe('25');
    expect(within(state).getByText('DESAFIO DO DIA · +50 PONTOS')).toBeTruthy();
    expect(within(state).getByText('1 de 3')).toBeTruthy();
    act(() => within(state).getByRole('button', { name: 'Sessão de foco' }).click());
    expect(openPicker).toHaveBeenLastCalledWith();
  });

  it('reads its day once when the module answer comes after it opened, the study part on the answer', async () => {
    answerDay();
    service.triggerSync.mockReturnValue(new Promise(() => {}));
    service.getStudyReviewStats.mockResolvedValue({ due_today: 2 });
    service.listStudyTracks.mockResolvedValue([]);
    const stream = { subscribe: () => () => undefined } as unknown as EventStream;
    const page = (studyOn: boolean | null) => (
      <EventStreamContext.Provider value={stream}>
        <HuntContext.Provider value={{ hunt: null, openPicker: vi.fn() } as unknown as HuntContextValue}>
          <NucleoPage go={vi.fn()} ask={vi.fn()} studyOn={studyOn} />
        </HuntContext.Provider>
      </EventStreamContext.Provider>
    );
    const { rerender } = render(page(null));
    await act(async () => undefined);
    expect(service.getBoard).toHaveBeenCalledTimes(1);
    expect(service.getStudyReviewStats).not.toHaveBeenCalled();
    rerender(page(true));
    await screen.findByText(/passos? no seu dia/);
    expect([service.getGameProfile.mock.calls.length, service.getBoard.mock.calls.length, service.getStudyReviewStats.mock.calls.length]).toEqual([1, 1, 1]);
  });

  it('takes the read started at start-up as its first read, its study part on the module answer', async () => {
    answerDay();
    service.triggerSync.mockReturnValue(new Promise(() => {}));
    service.getStudyReviewStats.mockResolvedValue({ due_today: 2 });
    service.listStudyTracks.mockResolvedValue([]);
    prefetchNucleoDay();
    await act(async () => undefined);
    expect([service.getBoard.mock.calls.length, service.getStudyReviewStats.mock.calls.length]).toEqual([1, 0]);
    renderPage();
    await screen.findByText(/passos? no seu dia/);
    expect([service.getGameProfile.mock.calls.length, service.getBoard.mock.calls.length]).toEqual([1, 1]);
    // The page's default is the study module off: the early read's study part was never asked.
    expect(service.getStudyReviewStats).not.toHaveBeenCalled();
  });

  it('says when the board did not answer, hides the hunt entries while a hunt runs and reloads on live events', async () => {
    answerDay({ boardFails: true });
    vi.useFakeTimers({ toFake: ['setTimeout', 'setInterval', 'clearTimeout', 'clearInterval'] });
    try {
      const { emit } = renderPage({ hunt: { cardId: 'x', cardName: '', plannedMinutes: 5, startedAt: 0, sessionId: 's', url: '' } });
      await act(async () => vi.advanceTimersByTimeAsync(0));
      expect(screen.getByText('O quadro não respondeu: os passos de Trabalho podem estar faltando.')).toBeTruthy();
      expect(screen.getByText('Nada vencendo, nada esperando. Escolha um corredor ou peça algo ao assistente.')).toBeTruthy();
      expect(screen.queryByRole('button', { name: 'Sessão de foco' })).toBeNull();

      const reads = service.getBoard.mock.calls.length;
      emit({ event_type: 'POMODORO', event: 'COMPLETED', metadata: {} });
      emit({ event_type: 'CARD', event: 'MOVED', metadata: {} });
      await act(async () => vi.advanceTimersByTimeAsync(400));
      expect(service.getBoard.mock.calls.length).toBe(reads + 1);
    } finally {
      vi.useRealTimers();
    }
  });
});
