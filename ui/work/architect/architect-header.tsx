import { REACH_TEXT, type AssistantReach } from './assistant-reach';
import type { HeaderFigures } from './use-assistant-status';
import type { ReadAloud } from './use-read-aloud';
import { SpeedControl, VoiceSwitch } from './voice-controls';

interface ArchitectHeaderProps {
  reach: AssistantReach | null;
  speechEnabled: boolean;
  speech: ReadAloud;
  figures: HeaderFigures;
  /** Shown on a narrow full page: opens the thread list. */
  onOpenList?: () => void;
  onGo(route: string): void;
}

function Chip({ title, text, onClick }: { title: string; text: string; onClick?: () => void }) {
  return onClick ? (
    <button type="button" className="architect-chip" title={title} onClick={onClick}>
      {text}
    </button>
  ) : (
    <span className="architect-chip" title={title}>
      {text}
    </span>
  );
}

export function ArchitectHeader({ reach, speechEnabled, speech, figures, onOpenList, onGo }: ArchitectHeaderProps) {
  const { level, stamina, staminaMax, streak, week } = figures;
  return (
    <header className="architect-header">
      {onOpenList && (
        <button type="button" className="ov-button" title="Conversas" onClick={onOpenList}>
          Conversas
        </button>
      )}
      {reach !== null && (
        <span className={`architect-status architect-status--${REACH_TEXT[reach].tone}`} data-reach={reach}>
          <span className={`architect-dot architect-dot--${REACH_TEXT[reach].tone}`} aria-hidden="true" />
          {REACH_TEXT[reach].text}
        </span>
      )}
      {speechEnabled && <VoiceSwitch speech={speech} place="header" />}
      {speechEnabled && speech.voiceOn && <SpeedControl speech={speech} />}
      <span className="architect-chips">
        {level !== undefined && <Chip title="Nível da sua conta: abrir Hoje" text={`Lv ${level}`} onClick={() => onGo('game')} />}
        {stamina !== undefined && (
          <Chip
            title="Energia: criar tarefas consome"
            text={`Energia ${stamina}${staminaMax !== undefined ? `/${staminaMax}` : ''}`}
            onClick={() => onGo('game')}
          />
        )}
        {streak !== undefined && streak > 0 && <Chip title="Sequência de dias" text={`Sequência ${streak}d`} />}
        {week !== undefined && <Chip title="Cards concluídos esta semana: abrir Tarefas" text={`${week} na semana`} onClick={() => onGo('board')} />}
      </span>
    </header>
  );
}
