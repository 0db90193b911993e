import { act, fireEvent, render, screen } from '@testing-library/react';
import { ApiError } from '../../foundation/api/api-error';
import { DownloadsSection } from './downloads-section';

const service = vi.hoisted(() => ({ getDownloadMetrics: vi.fn() }));
vi.mock('../../foundation/api/client', () => ({ api: service, eventsStreamUrl: () => '' }));

const metrics = (started: number) => ({
  rows: [{ day: '2026-03-01', platform: 'linux-x86_64', version: '1.0', channel: 'site', started, completed: started, requests: started }],
  page_views: [{ views: 1 }],
  tracking_started_at: '2026-01-01T03:00:00Z',
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  const promise = new Promise<T>((r) => (resolve = r));
  return { promise, resolve };
}

const startedCard = () => screen.getByText('Downloads iniciados').nextElementSibling?.textContent;

afterEach(() => vi.clearAllMocks());

describe('DownloadsSection', () => {
  it('reads once at a time: a period chosen during a reading is read when it ends, and the old answer is dropped', async () => {
    const slow = deferred<unknown>();
    service.getDownloadMetrics.mockResolvedValueOnce(metrics(30)).mockReturnValueOnce(slow.promise).mockResolvedValueOnce(metrics(7));
    render(<DownloadsSection />);
    await screen.findByText('Downloads iniciados');
    fireEvent.click(screen.getByRole('button', { name: 'Atualizar downloads' }));
    fireEvent.change(screen.getByRole('combobox', { name: 'Período dos downloads' }), { target: { value: '7' } });
    fireEvent.click(screen.getByRole('button', { name: 'Atualizar downloads' }));
    expect(service.getDownloadMetrics.mock.calls).toEqual([[30], [30]]);
    expect(screen.getByText('Carregando downloads...')).toBeTruthy();
    await act(async () => slow.resolve(metrics(30)));
    expect(service.getDownloadMetrics.mock.calls).toEqual([[30], [30], [7]]);
    await screen.findByText('Downloads iniciados');
    expect(startedCard()).toBe('7');
  });

  it('shows nothing while the first reading is out', async () => {
    const first = deferred<unknown>();
    service.getDownloadMetrics.mockReturnValueOnce(first.promise);
    const { container } = render(<DownloadsSection />);
    expect(container.innerHTML).toBe('');
    await act(async () => first.resolve(metrics(3)));
    expect(startedCard()).toBe('3');
  });

  it('disappears for an account answered with 403', async () => {
    service.getDownloadMetrics.mockRejectedValue(new ApiError('Acesso negado.', 403));
    const { container } = render(<DownloadsSection />);
    await act(async () => undefined);
    expect(container.innerHTML).toBe('');
  });
});
