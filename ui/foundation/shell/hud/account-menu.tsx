import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { useAuth } from '../../session/auth-context';
import { ThemeSelect } from '../../theme/theme-select';
import { VersionFooter } from '../../update/version-footer';

export function accountInitial(name?: string | null, email?: string | null): string {
  const source = name?.trim() || email?.trim() || '';
  return source ? source[0].toUpperCase() : 'U';
}

const FOCUSABLE = 'button:not([disabled]), select:not([disabled]), a[href], input:not([disabled])';

/**
 * The account button and what it discloses: who is signed in, the theme, signing out and the version.
 * A disclosure rather than a menu, since it holds a select and text. ArrowDown on the button opens it
 * at its first control; Escape closes it and returns to the button; so does a press or focus outside.
 */
export function AccountMenu() {
  const { user, logout } = useAuth();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const focusFirst = useRef(false);
  const panelId = useId();

  useEffect(() => {
    if (!open) return;
    if (focusFirst.current) panel.current?.querySelector<HTMLElement>(FOCUSABLE)?.focus();
    focusFirst.current = false;
    const outside = (event: Event) => {
      if (event.target instanceof Node && !root.current?.contains(event.target)) setOpen(false);
    };
    const onKey = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.stopPropagation();
      event.preventDefault();
      setOpen(false);
      if (root.current?.contains(document.activeElement)) button.current?.focus();
    };
    document.addEventListener('pointerdown', outside);
    document.addEventListener('focusin', outside);
    document.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('pointerdown', outside);
      document.removeEventListener('focusin', outside);
      document.removeEventListener('keydown', onKey, true);
    };
  }, [open]);

  const onButtonKey = (event: KeyboardEvent) => {
    if (event.key !== 'ArrowDown') return;
    event.preventDefault();
    focusFirst.current = true;
    if (open) panel.current?.querySelector<HTMLElement>(FOCUSABLE)?.focus();
    else setOpen(true);
  };

  return (
    <div className="ov-account" ref={root}>
      <button
        ref={button}
        type="button"
        className="ov-account__button"
        title="Sua conta"
        aria-label="Sua conta"
        aria-expanded={open}
        aria-controls={panelId}
        onClick={() => setOpen(!open)}
        onKeyDown={onButtonKey}
      >
        <span aria-hidden="true">{accountInitial(user?.name, user?.email)}</span>
      </button>
      <div ref={panel} id={panelId} className="ov-account__menu" role="group" aria-label="Sua conta" hidden={!open}>
        {open && (
          <>
            <p className="ov-account__name">{user?.name || 'Você'}</p>
            {user?.email && <p className="ov-account__email">{user.email}</p>}
            <ThemeSelect />
            <button type="button" className="ov-button" onClick={logout}>
              Sair do tesseract
            </button>
            <VersionFooter />
          </>
        )}
      </div>
    </div>
  );
}
