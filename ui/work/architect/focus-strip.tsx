import { Timer } from 'lucide-react';
import { useHunts } from '../../game/hunts/hunt-context';

/** The running focus session, as a button that opens its panel. */
export function FocusStrip() {
  const { hunt, displayName, clockText, expired, elapsedSeconds, openPanel } = useHunts();
  if (!hunt) return null;
  const planned = Math.max(1, hunt.plannedMinutes * 60);
  const progress = expired ? 100 : Math.min(100, (elapsedSeconds / planned) * 100);
  return (
    <button
      type="button"
      className={`architect-focus${expired ? ' architect-focus--expired' : ''}`}
      title={expired ? 'Sessão de foco expirada: abrir o painel para registrar tempo' : 'Sessão de foco em curso: abrir o painel'}
      onClick={openPanel}
    >
      <span className="architect-focus__kind">{expired ? 'Sessão de foco expirada' : 'Sessão de foco'}</span>
      <span className="architect-focus__card">{displayName}</span>
      <span className="architect-focus__bar" aria-hidden="true">
        <span style={{ width: `${progress}%` }} />
      </span>
      <span className="architect-focus__clock">{clockText}</span>
      <span className="architect-focus__seal">
        <Timer size={15} aria-hidden="true" /> Registrar tempo
      </span>
    </button>
  );
}
