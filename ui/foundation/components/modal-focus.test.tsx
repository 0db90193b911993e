import { fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { useModalFocus } from './modal-focus';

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
