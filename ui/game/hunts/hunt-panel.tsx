import { HuntModal } from './hunt-modal';
import { useHunts } from './hunt-context';

/** The running hunt's details and its three ways out. */
export function HuntPanel({ onClose }: { onClose: () => void }) {
  const { hunt, displayName, clockText, expired, elapsedMinutes, busy, seal, abort, studyWithMaster } = useHunts();
  if (!hunt) return null;
  return (
    <HuntModal label="Sessão de foco" locked={busy} onClose={onClose} className="hunt-panel">
      <span className={expired ? 'hunt-kicker hunt-tone-warning' : 'hunt-kicker'}>
        {expired ? '[ FOCO EXPIRADA ]' : '[ FOCO EM CURSO ]'}
      </span>
      <h2 className="hunt-modal__title">{displayName}</h2>
      <p className="hunt-panel__plan">
        Plano: {hunt.plannedMinutes}min · Decorrido: {elapsedMinutes}min
      </p>
      <p className={expired ? 'hunt-panel__clock hunt-tone-warning' : 'hunt-panel__clock'} aria-label="Cronômetro">
        {clockText}
      </p>
      <div className="hunt-panel__actions">
        <button type="button" className="ov-button ov-button--primary" disabled={busy} onClick={() => void seal()}>
          Registrar tempo
        </button>
        <button type="button" className="ov-button" disabled={busy} onClick={studyWithMaster}>
          Estudar com o Assistente
        </button>
        <button type="button" className="ov-button ov-button--danger" disabled={busy} onClick={() => void abort()}>
          Cancelar (descarta o tempo)
        </button>
      </div>
    </HuntModal>
  );
}
