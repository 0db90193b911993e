import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import RoutinesPage from './routines-page';

const service = vi.hoisted(() => ({
  listStudyTracks: vi.fn(),
  updateStudyTrack: vi.fn(),
  getGameQuests: vi.fn(async () => []),
  getRecurringQuests: vi.fn(async () => []),
}));
vi.mock('../../foundation/api/client', () => ({ api: service }));

const tracks = () => [
  { id: 't1', title: 'Álgebra', level: 2, status: 'ACTIVE' },
  { id: 't2', title: 'Japonês', status: 'PAUSED' },
  { id: 't3', title: 'Antiga', status: 'ARCHIVED' },
];

beforeEach(() => {
  vi.clearAllMocks();
  service.listStudyTracks.mockResolvedValue(tracks());
});

describe('routines page', () => {
  // The quest log is a lazy chunk: its first import can take a while on a busy machine.
  it('without the study module asks for no track and still shows the recurring quests', { timeout: 15_000 }, async () => {
    render(<RoutinesPage studyOn={false} onGo={vi.fn()} />);
    expect(await screen.findByText('METAS RECORRENTES', {}, { timeout: 10_000 })).toBeTruthy();
    expect(screen.queryByText('LIÇÃO DO DIA · TODO DIA ÀS 7H')).toBeNull();
    expect(service.listStudyTracks).not.toHaveBeenCalled();
  });

  it('lists only active and paused tracks; pausing reloads them and tells the shell once', async () => {
    const onTracksChanged = vi.fn();
    render(<RoutinesPage studyOn onGo={vi.fn()} onTracksChanged={onTracksChanged} />);
    const algebra = await screen.findByRole('switch', { name: 'Lição do dia de Álgebra' });
    expect(screen.getByRole('switch', { name: 'Lição do dia de Japonês' }).textContent).toBe('Pausada');
    expect(screen.queryByText('Antiga')).toBeNull();
    expect(screen.getByText('Nível 1 · sem lição nova enquanto pausada')).toBeTruthy();

    service.listStudyTracks.mockResolvedValue(tracks().map((track) => (track.id === 't1' ? { ...track, status: 'PAUSED' } : track)));
    fireEvent.click(algebra);
    await waitFor(() => expect(onTracksChanged).toHaveBeenCalledTimes(1));
    expect(service.updateStudyTrack).toHaveBeenCalledWith('t1', { status: 'PAUSED' });
    expect(screen.getByText('Nível 2 · sem lição nova enquanto pausada')).toBeTruthy();
    expect(algebra.getAttribute('aria-checked')).toBe('false');
  });

  it('keeps a switch busy while its own change runs, even when another one ends first', async () => {
    const pending: Record<string, { resolve: () => void; reject: (error: Error) => void }> = {};
    service.updateStudyTrack.mockImplementation(
      (id: string) => new Promise<void>((resolve, reject) => (pending[id] = { resolve, reject })),
    );
    render(<RoutinesPage studyOn onGo={vi.fn()} />);
    const algebra = await screen.findByRole('switch', { name: 'Lição do dia de Álgebra' });
    const japones = screen.getByRole('switch', { name: 'Lição do dia de Japonês' });
    fireEvent.click(algebra);
    fireEvent.click(japones);
    expect([algebra.textContent, japones.textContent]).toEqual(['…', '…']);
    await act(async () => pending.t2.reject(new Error('Trilha ocupada.')));
    expect(screen.getByRole('alert').textContent).toBe('Trilha ocupada.');
    expect(japones.textContent).toBe('Pausada');
    expect(algebra.textContent).toBe('…');
    expect((algebra as HTMLButtonElement).disabled).toBe(true);
    await act(async () => pending.t1.resolve());
    await waitFor(() => expect((algebra as HTMLButtonElement).disabled).toBe(false));
  });

  it('says when the tracks did not answer, and offers the first track when there is none', async () => {
    service.listStudyTracks.mockRejectedValueOnce(new Error('down'));
    const { unmount } = render(<RoutinesPage studyOn onGo={vi.fn()} />);
    expect((await screen.findByRole('alert')).textContent).toBe(
      'As trilhas não responderam: a lição do dia não pode ser ligada ou pausada agora.',
    );
    unmount();
    service.listStudyTracks.mockResolvedValue([]);
    const onGo = vi.fn();
    render(<RoutinesPage studyOn onGo={onGo} />);
    fireEvent.click(await screen.findByRole('button', { name: 'Criar a primeira em Estudo' }));
    expect(onGo).toHaveBeenCalledWith('study');
  });
});
