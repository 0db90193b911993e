import { useHunts } from './hunt-context';

/** The top bar's sign of a running hunt; renders nothing without one. */
export function HuntPill() {
  const { hunt, displayName, clockText, expired, openPanel } = useHunts();
  if (!hunt) return null;
  return (
    <button type="button" className="hunt-pill" title="Sessão de foco em curso: abrir o painel" onClick={openPanel}>
      <span className="hunt-pill__label">FOCO</span>
      <span className="hunt-pill__name">{displayName}</span>
      <span className={expired ? 'hunt-pill__clock hunt-tone-warning' : 'hunt-pill__clock'}>{clockText}</span>
    </button>
  );
}
