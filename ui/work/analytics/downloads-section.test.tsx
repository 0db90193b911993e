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
  it('lets the newest reading win when the period changes during an older one', async () => {
    const slow = deferred<unknown>();
    service.getDownloadMetrics.mockReturnValueOnce(slow.promise).mockResolvedValueOnce(metrics(7));
    render(<DownloadsSection />);
    fireEvent.change(screen.getByRole('combobox', { name: 'Período dos downloads' }), { target: { value: '7' } });
    expect(service.getDownloadMetrics.mock.calls).toEqual([[30], [7]]);
    await screen.findByText('Downloads iniciados');
    await act(async () => slow.resolve(metrics(30)));
    expect(startedCard()).toBe('7');
  });

  it('disappears for an account answered with 403', async () => {
    service.getDownloadMetrics.mockRejectedValue(new ApiError('Acesso negado.', 403));
    const { container } = render(<DownloadsSection />);
    await act(async () => undefined);
    expect(container.innerHTML).toBe('');
  });
});
