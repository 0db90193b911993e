import { Volume2, VolumeX } from 'lucide-react';
import { rateText } from './voice-settings';
import type { ReadAloud } from './use-read-aloud';

/** The voice switch; its tooltip differs in the header and beside the input. */
export function VoiceSwitch({ speech, place }: { speech: ReadAloud; place: 'header' | 'input' }) {
  const on = speech.voiceOn;
  const title = on
    ? place === 'header'
      ? 'Voz do Assistente: ligada (clique para silenciar)'
      : 'Voz do Assistente: ligada'
    : 'Voz do Assistente: desligada';
  return (
    <button type="button" className="architect-icon-button" aria-pressed={on} aria-label={title} title={title} onClick={() => speech.setVoiceOn(!on)}>
      {on ? <Volume2 size={18} aria-hidden="true" /> : <VolumeX size={18} aria-hidden="true" />}
    </button>
  );
}

export function SpeedControl({ speech }: { speech: ReadAloud }) {
  return (
    <span className="architect-speed" role="group" aria-label="Velocidade da fala">
      <button type="button" className="architect-icon-button" aria-label="Mais devagar" title="Mais devagar" onClick={() => speech.changeRate(-1)}>
        −
      </button>
      <span className="architect-speed__value" title="Velocidade da fala (aplica ao vivo)">
        {rateText(speech.rate)}
      </span>
      <button type="button" className="architect-icon-button" aria-label="Mais rápido" title="Mais rápido" onClick={() => speech.changeRate(1)}>
        +
      </button>
    </span>
  );
}
