import { render, screen } from '@testing-library/react';
import { PointsHistory } from './points-history';

describe('PointsHistory', () => {
  it('invites to complete tasks when there is no entry', () => {
    render(<PointsHistory logs={[]} />);
    expect(screen.getByText('Nenhum registro de pontos. Conclua tarefas para acompanhar seu progresso.')).toBeTruthy();
  });

  it('lists a single day without a chart, and charts two days or more', () => {
    const day = [
      { id: 1, created_at: '2026-12-13T10:00:00Z', amount: 30, source: 'CARD', source_detail: 'Relatório', attributes_affected: { foco: 2 } },
      { id: 2, created_at: '2026-12-13T11:00:00Z', amount: -10, source: 'PENALTY' },
    ];
    const { unmount } = render(<PointsHistory logs={day} />);
    expect(screen.queryByRole('img', { name: 'Total' })).toBeNull();
    expect(screen.getAllByRole('listitem').map((item) => item.textContent)).toEqual(['+30 Relatório foco+2', '-10 PENALTY ']);
    unmount();

    render(<PointsHistory logs={[...day, { id: 3, created_at: '2026-12-14T09:00:00Z', amount: 5 }]} />);
    expect(screen.getByRole('img', { name: 'Total' }).children).toHaveLength(2);
    expect(screen.getByTitle('Total: +20 pontos')).toBeTruthy();
  });
});
