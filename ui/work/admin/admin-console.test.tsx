import { fireEvent, render, screen } from '@testing-library/react';
import { api } from '../../foundation/api/client';
import { ActionDialog, type DialogAction } from './action-dialog';
import { followJob } from './follow-job';

const customer = { name: 'Marina', email: 'marina@exemplo.com' };

function openDialog(action: DialogAction, running = false) {
  const onConfirm = vi.fn();
  const onClose = vi.fn();
  render(<ActionDialog action={action} customer={customer} running={running} error={null} onConfirm={onConfirm} onClose={onClose} />);
  const reason = screen.getByRole('textbox', { name: 'Motivo' });
  const confirm = screen.getByRole('button', { name: 'Confirmar' });
  return { onConfirm, onClose, reason, confirm };
}

describe('action dialog', () => {
  it('starts in the reason field and confirms only a trimmed reason of 3 characters or more', () => {
    const { reason, confirm, onConfirm } = openDialog({ kind: 'status' });
    expect(document.activeElement).toBe(reason);
    fireEvent.change(reason, { target: { value: '  ok  ' } });
    expect(confirm).toHaveProperty('disabled', true);
    fireEvent.submit(confirm.closest('form')!);
    expect(onConfirm).not.toHaveBeenCalled();
    fireEvent.change(reason, { target: { value: ' Pedido do cliente ' } });
    fireEvent.click(confirm);
    expect(onConfirm).toHaveBeenCalledWith({ reason: 'Pedido do cliente', confirmationEmail: '' });
  });

  it('removes an account only once the customer’s e-mail is typed', () => {
    const { reason, confirm, onConfirm } = openDialog({ kind: 'delete' });
    fireEvent.change(reason, { target: { value: 'Pedido de exclusão' } });
    const email = screen.getByLabelText('Digite o e-mail do cliente');
    fireEvent.change(email, { target: { value: 'outra@exemplo.com' } });
    expect(confirm).toHaveProperty('disabled', true);
    fireEvent.change(email, { target: { value: ' MARINA@exemplo.com ' } });
    fireEvent.click(confirm);
    expect(onConfirm).toHaveBeenCalledWith({ reason: 'Pedido de exclusão', confirmationEmail: 'MARINA@exemplo.com' });
  });

  it.each([
    [false, 1],
    [true, 0],
  ])('Escape while running=%s closes it %i time(s)', (running, closes) => {
    const { reason, onClose } = openDialog({ kind: 'revoke' }, running);
    fireEvent.keyDown(reason, { key: 'Escape' });
    expect(onClose).toHaveBeenCalledTimes(closes);
  });

  it('names the module it switches', () => {
    openDialog({ kind: 'module', module: 'study', label: 'Estudo', enabled: false });
    expect(screen.getByText('Alterar módulo Estudo')).toBeTruthy();
    expect(screen.getByText('Desativar o módulo study somente para este cliente.')).toBeTruthy();
  });
});

describe('following a long operation', () => {
  afterEach(() => vi.restoreAllMocks());

  it.each([
    ['ends ready', [{ status: 'RUNNING' }, { status: 'READY' }], null],
    ['fails with the job’s message', [{ status: 'ERROR', error: { message: 'Falha no armazenamento.' } }], 'Falha no armazenamento.'],
    ['fails with the fallback text', [{ status: 'CANCELLED' }], 'A remoção falhou. A conta continua suspensa.'],
  ])('%s', async (_case, answers, failure) => {
    const spy = vi.spyOn(api, 'getTeachingJob');
    for (const answer of answers) spy.mockResolvedValueOnce({ id: 'j1', ...answer });
    const following = followJob({ id: 'j1', status: 'QUEUED' }, 'A remoção falhou. A conta continua suspensa.', () => true, 1);
    if (failure) await expect(following).rejects.toThrow(failure);
    else expect((await following)?.status).toBe('READY');
  });
});
