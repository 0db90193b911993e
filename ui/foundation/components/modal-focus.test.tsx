import { act, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { useModalFocus } from './modal-focus';
import { ModalFrame } from './modal-frame';
import { useDialogs } from './use-dialogs';

function Modal({ label, children }: { label: string; children: React.ReactNode }) {
  const panel = useRef<HTMLDivElement>(null);
  useModalFocus(panel);
  return (
    <div ref={panel} role="dialog" aria-modal="true" aria-label={label} tabIndex={-1}>
      {children}
    </div>
  );
}

/** A page with a heading and an opener; the picker holds a start button that an alert can cover. */
function Page() {
  const [picker, setPicker] = useState(false);
  const [alert, setAlert] = useState(false);
  const [busy, setBusy] = useState(false);
  const [opener, setOpener] = useState(true);
  return (
    <>
      <main>
        <h1 tabIndex={-1} data-focus-target>
          Núcleo
        </h1>
        {opener && <button onClick={() => setPicker(true)}>Abrir</button>}
        <button onClick={() => setOpener(false)}>Remover abridor</button>
      </main>
      <p role="status">aviso</p>
      {picker && (
        <Modal label="Seletor">
          <button disabled={busy} onClick={(event) => (setBusy(true), setAlert(true), event.currentTarget.blur())}>
            Iniciar
          </button>
          <button onClick={() => setPicker(false)}>Fechar</button>
        </Modal>
      )}
      {alert && (
        <Modal label="Alerta">
          <button onClick={() => setAlert(false)}>OK</button>
        </Modal>
      )}
    </>
  );
}

describe('modal focus', () => {
  it('makes the page inert, keeps Tab inside and gives the focus back through nested dialogs', () => {
    render(<Page />);
    const open = screen.getByRole('button', { name: 'Abrir' });
    open.focus();
    fireEvent.click(open);
    const picker = screen.getByRole('dialog', { name: 'Seletor' });
    expect(document.activeElement).toBe(picker);
    expect(document.querySelector('main')!.hasAttribute('inert')).toBe(true);
    expect(screen.getByText('aviso').hasAttribute('inert')).toBe(false);

    const close = screen.getByRole('button', { name: 'Fechar' });
    close.focus();
    fireEvent.keyDown(close, { key: 'Tab' });
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Iniciar' }));
    fireEvent.keyDown(document.activeElement!, { key: 'Tab', shiftKey: true });
    expect(document.activeElement).toBe(close);

    // The alert covers the picker; its opener is disabled when it closes, so the picker takes the focus.
    const start = screen.getByRole('button', { name: 'Iniciar' });
    start.focus();
    fireEvent.click(start);
    expect(picker.hasAttribute('inert')).toBe(true);
    fireEvent.click(screen.getByRole('button', { name: 'OK' }));
    expect(picker.hasAttribute('inert')).toBe(false);
    expect(document.activeElement).toBe(picker);

    fireEvent.click(close);
    expect(document.querySelector('main')!.hasAttribute('inert')).toBe(false);
    expect(document.activeElement).toBe(open);
  });

  it('falls back to the page heading when the opener is gone', () => {
    render(<Page />);
    const open = screen.getByRole('button', { name: 'Abrir' });
    open.focus();
    fireEvent.click(open);
    // The page behind changes while the dialog is open.
    fireEvent.click(screen.getByRole('button', { name: 'Remover abridor' }));
    fireEvent.click(screen.getByRole('button', { name: 'Fechar' }));
    expect(document.activeElement).toBe(screen.getByRole('heading', { name: 'Núcleo' }));
  });
});

/** A board with an editor (a modal frame) whose save shows an alert from the page's dialogs. */
function Board() {
  const dialogs = useDialogs();
  const [editing, setEditing] = useState(false);
  const [saving, setSaving] = useState(false);
  return (
    <>
      <main>
        <h1 tabIndex={-1} data-focus-target>
          Quadro
        </h1>
        <button onClick={() => setEditing(true)}>Editar</button>
        <button>Todos</button>
        {dialogs.dialog}
      </main>
      {editing && (
        <ModalFrame label="Editar tarefa" onDismiss={() => setEditing(false)}>
          <button
            disabled={saving}
            onClick={() => {
              setSaving(true);
              void dialogs.showAlert('Falha ao salvar.').then(() => setSaving(false));
            }}
          >
            Salvar
          </button>
        </ModalFrame>
      )}
    </>
  );
}

describe('a modal frame under an alert', () => {
  it('takes the focus back when the alert closes, and Escape still closes it', async () => {
    render(<Board />);
    screen.getByRole('button', { name: 'Editar' }).focus();
    fireEvent.click(screen.getByRole('button', { name: 'Editar' }));
    const editor = screen.getByRole('dialog', { name: 'Editar tarefa' });
    expect(document.querySelector('main')!.closest('[inert]')).not.toBeNull();
    const save = screen.getByRole('button', { name: 'Salvar' });
    save.focus();
    fireEvent.click(save);
    expect(editor.closest('[inert]')).not.toBeNull();
    await act(async () => fireEvent.click(screen.getByRole('button', { name: 'OK' })));
    expect(editor.contains(document.activeElement)).toBe(true);
    fireEvent.keyDown(document.activeElement!, { key: 'Escape' });
    expect(screen.queryByRole('dialog', { name: 'Editar tarefa' })).toBeNull();
    expect(document.activeElement).toBe(screen.getByRole('button', { name: 'Editar' }));
  });
});
