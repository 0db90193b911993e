import { PRIMARY_ACTION, type Step } from './plan-today';

interface NextStepCardProps {
  step: Step;
  huntRunning: boolean;
  onGo: (route: string) => void;
  onHunt: (step: Step) => void;
  onAsk: (text: string) => void;
}

export function NextStepCard({ step, huntRunning, onGo, onHunt, onAsk }: NextStepCardProps) {
  return (
    <article className="nucleo-next" data-tesseract-strip aria-label="Próximo passo">
      <span className="nucleo-kicker">PRÓXIMO PASSO · {step.arm.toUpperCase()}</span>
      <h2 className="nucleo-next__title">{step.title}</h2>
      <p className="nucleo-next__reason">{step.reason}</p>
      <div className="nucleo-next__actions">
        <button type="button" className="ov-button ov-button--primary" onClick={() => onGo(step.go)}>
          {PRIMARY_ACTION[step.kind]}
        </button>
        {step.card && !huntRunning && (
          <button type="button" className="ov-button" onClick={() => onHunt(step)}>
            Iniciar sessão de foco
          </button>
        )}
        <button
          type="button"
          className="ov-button"
          onClick={() => onAsk(`Me ajude com o próximo passo de hoje: ${step.title} (${step.reason.toLowerCase()}).`)}
        >
          Pedir ao assistente
        </button>
      </div>
    </article>
  );
}
