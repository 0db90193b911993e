import { render, screen } from '@testing-library/react';
import ArchitectPage from './architect-page';

describe('architect placeholder', () => {
  it('takes each request once, as a new thread, and says so', () => {
    const consumed = vi.fn();
    const request = { id: 'r1', title: 'Finalizar sprint', message: 'Finalize a sprint atual.' };
    const { rerender } = render(<ArchitectPage initialRequest={request} onRequestConsumed={consumed} compact />);
    rerender(<ArchitectPage initialRequest={request} onRequestConsumed={consumed} compact />);
    expect(consumed).toHaveBeenCalledOnce();
    expect(screen.getAllByRole('listitem')).toHaveLength(1);
    expect(screen.getByText('Finalizar sprint')).toBeTruthy();
    rerender(<ArchitectPage initialRequest={{ ...request, id: 'r2', title: 'Outro' }} onRequestConsumed={consumed} compact />);
    expect(consumed).toHaveBeenCalledTimes(2);
    expect(screen.getAllByRole('listitem').map((li) => li.querySelector('strong')?.textContent)).toEqual(['Outro', 'Finalizar sprint']);
  });
});
