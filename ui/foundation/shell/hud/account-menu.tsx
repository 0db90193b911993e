import { useEffect, useRef, useState } from 'react';
import { useAuth } from '../../session/auth-context';
import { ThemeSelect } from '../../theme/theme-select';
import { VersionFooter } from '../../update/version-footer';

export function accountInitial(name?: string | null, email?: string | null): string {
  const source = name?.trim() || email?.trim() || '';
  return source ? source[0].toUpperCase() : 'U';
}

export function AccountMenu() {
  const { user, logout } = useAuth();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const onPointer = (event: PointerEvent) => {
      if (!root.current?.contains(event.target as Node)) setOpen(false);
    };
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') {
        event.stopPropagation();
        setOpen(false);
      }
    };
    document.addEventListener('pointerdown', onPointer);
    document.addEventListener('keydown', onKey, true);
    return () => {
      document.removeEventListener('pointerdown', onPointer);
      document.removeEventListener('keydown', onKey, true);
    };
  }, [open]);

  return (
    <div className="ov-account" ref={root}>
      <button type="button" className="ov-account__button" title="Sua conta" aria-expanded={open} onClick={() => setOpen(!open)}>
        {accountInitial(user?.name, user?.email)}
      </button>
      {open && (
        <div className="ov-account__menu" role="menu">
          <p className="ov-account__name">{user?.name || 'Você'}</p>
          {user?.email && <p className="ov-account__email">{user.email}</p>}
          <p className="ov-account__kicker">TEMA DA INTERFACE</p>
          <ThemeSelect />
          <button type="button" role="menuitem" className="ov-button" onClick={logout}>
            Sair do tesseract
          </button>
          <VersionFooter />
        </div>
      )}
    </div>
  );
}
