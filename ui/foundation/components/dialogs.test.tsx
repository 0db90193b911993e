import { act, render, screen, fireEvent } from '@testing-library/react';
import { useEffect } from 'react';
import { useDialogs, type Dialogs } from './use-dialogs';

function Owner({ onReady }: { onReady: (d: Dialogs) => void }) {
  const dialogs = useDialogs();
  useEffect(() => {
    onReady(dialogs);
  });
  return <>{dialogs.dialog}</>;
}

function mount() {
  let dialogs!: Dialogs;
  const view = render(<Owner onReady={(d) => (dialogs = d)} />);
  return { view, get: () => dialogs };
}

async function open(kind: 'alert' | 'confirm', options = {}) {
  const m = mount();
  let result!: Promise<boolean>;
  act(() => {
    result = kind === 'alert' ? m.get().showAlert('Linha 1\nLinha 2', options) : m.get().showConfirm('Apagar?', options);
  });
  return { ...m, result };
}

describe('alert and confirm dialogs', () => {
  it('an alert defaults to "Erro" and "OK", keeps line breaks and focuses OK', async () => {
    const { result } = await open('alert');
    const dialog = screen.getByRole('alertdialog', { name: 'Erro' });
    expect(dialog.textContent).toContain('Linha 1\nLinha 2');
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'OK' }));
    expect(dialog.querySelector('.ov-tone-bad')).not.toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    await expect(result).resolves.toBe(true);
    expect(screen.queryByRole('alertdialog')).toBeNull();
  });

  it('a confirm defaults to "Confirmar"/"Cancelar", focuses cancel and shows the warning tone', async () => {
    const { result } = await open('confirm');
    const dialog = screen.getByRole('dialog', { name: 'Confirmar' });
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Cancelar' }));
    expect(dialog.querySelector('.ov-tone-warning')).not.toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Confirmar' }));
    await expect(result).resolves.toBe(true);
  });

  it('a destructive confirm uses the bad tone, the danger button and the given labels', async () => {
    await open('confirm', { title: 'Apagar nota', confirmLabel: 'Apagar', cancelLabel: 'Manter', destructive: true });
    const dialog = screen.getByRole('dialog', { name: 'Apagar nota' });
    expect(dialog.querySelector('.ov-tone-bad')).not.toBeNull();
    expect(screen.getByRole('button', { name: 'Apagar' }).className).toContain('ov-button--danger');
    expect(screen.getByRole('button', { name: 'Manter' })).toBeTruthy();
  });

  it.each([
    ['alert', 'Escape', false],
    ['alert', 'Enter', true],
    ['alert', 'backdrop', true],
    ['alert', 'Fechar', true],
    ['confirm', 'Escape', false],
    ['confirm', 'Enter', null],
    ['confirm', 'backdrop', false],
    ['confirm', 'Fechar', false],
  ] as const)('%s + %s settles as %s', async (kind, gesture, expected) => {
    const { result } = await open(kind);
    const dialog = screen.getByRole(kind === 'alert' ? 'alertdialog' : 'dialog');
    if (gesture === 'Escape' || gesture === 'Enter') fireEvent.keyDown(dialog, { key: gesture });
    else if (gesture === 'backdrop') fireEvent.mouseDown(dialog.parentElement!);
    else fireEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    if (expected === null) {
      expect(screen.getByRole('dialog')).toBeTruthy();
    } else {
      await expect(result).resolves.toBe(expected);
    }
  });

  it('one dialog per owner: a second settles the first as cancelled; unmounting settles the last', async () => {
    const m = mount();
    let first!: Promise<boolean>;
    let second!: Promise<boolean>;
    act(() => {
      first = m.get().showConfirm('Primeiro?');
    });
    act(() => {
      second = m.get().showAlert('Segundo');
    });
    await expect(first).resolves.toBe(false);
    expect(screen.getAllByRole('alertdialog')).toHaveLength(1);
    m.view.unmount();
    await expect(second).resolves.toBe(false);
  });
});
