import { useEffect, useRef, useState } from 'react';
import { cardDisplayName } from './card-name';
import { HuntCardList } from './hunt-card-list';
import { HuntModal } from './hunt-modal';
import type { HuntCard } from './start-hunt';

export const DURATIONS = [
  { minutes: 5, label: 'Começar' },
  { minutes: 10, label: 'Foco breve' },
  { minutes: 15, label: 'Foco contínuo' },
  { minutes: 20, label: 'Foco estendido' },
] as const;

interface HuntPickerProps {
  /** The card handed in by the opener, or null to choose one here. */
  initialCard: HuntCard | null;
  starting: boolean;
  onStart: (card: HuntCard, minutes: number, guided: boolean) => void;
  onClose: () => void;
}

export function HuntPicker({ initialCard, starting, onStart, onClose }: HuntPickerProps) {
  const [picked, setPicked] = useState<HuntCard | null>(null);
  const [minutes, setMinutes] = useState(20);
  const card = initialCard ?? picked;
  const title = useRef<HTMLHeadingElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const everPicked = useRef(false);

  // The chosen card's button leaves the screen: the focus follows to its title, and back to the list.
  useEffect(() => {
    if (picked) title.current?.focus({ preventScroll: true });
    else if (everPicked.current) list.current?.focus({ preventScroll: true });
    everPicked.current ||= picked !== null;
  }, [picked]);
  return (
    <HuntModal label="Iniciar sessão de foco" locked={starting} onClose={onClose} className="hunt-picker">
      <div className="hunt-modal__header">
        <span className="hunt-kicker">[ INICIAR FOCO ]</span>
        <button type="button" className="ov-button" onClick={onClose} disabled={starting}>
          Fechar
        </button>
      </div>
      {card && (
        <h2 ref={title} tabIndex={-1} className="hunt-modal__title">
          {cardDisplayName(card.name ?? card.title)}
        </h2>
      )}
      {!card ? (
        <div ref={list} tabIndex={-1}>
          <HuntCardList onPick={setPicked} />
        </div>
      ) : (
        <div className="hunt-picker__start">
          {!initialCard && (
            <button type="button" className="hunt-link" onClick={() => setPicked(null)} disabled={starting}>
              ← escolher outra tarefa
            </button>
          )}
          <div className="hunt-durations" role="group" aria-label="Duração">
            {DURATIONS.map((duration) => (
              <button
                key={duration.minutes}
                type="button"
                className="hunt-duration"
                aria-pressed={minutes === duration.minutes}
                disabled={starting}
                onClick={() => setMinutes(duration.minutes)}
              >
                <strong>{duration.minutes}′</strong>
                <span>{duration.label}</span>
              </button>
            ))}
          </div>
          <div className="hunt-picker__modes">
            <button type="button" className="hunt-mode ov-button--primary" disabled={starting} onClick={() => onStart(card, minutes, false)}>
              <strong>Só o cronômetro</strong>
              <span>foco puro</span>
            </button>
            <button type="button" className="hunt-mode" disabled={starting} onClick={() => onStart(card, minutes, true)}>
              <strong>Com orientação</strong>
              <span>estudo guiado no Assistente</span>
            </button>
          </div>
          {starting && <p role="status">Iniciando Sessão de foco…</p>}
        </div>
      )}
    </HuntModal>
  );
}
