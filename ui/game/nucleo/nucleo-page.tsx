import { useEffect, useState } from 'react';
import { useAuth } from '../../foundation/session/auth-context';
import type { PageContext } from '../../foundation/shell/page-context';
import { useHunts } from '../hunts/hunt-context';
import { greeting, nucleoEyebrow } from './day-texts';
import { NextStepCard } from './next-step-card';
import { planLede, planToday, type Step } from './plan-today';
import { StateColumn } from './state-column';
import { useNucleoData } from './use-nucleo-data';
import './nucleo.css';

const REPLAN_MS = 30_000;

type NucleoPageProps = Pick<PageContext, 'go' | 'ask'> & {
  /** True only when the account's study module is known to be on. */
  /** null while the account's module list is not known. */
  studyOn?: boolean | null;
};

/** The home at the centre of the tesseract: what to do next today, and the player's state. */
export default function NucleoPage({ go, ask, studyOn = false }: NucleoPageProps) {
  const { user } = useAuth();
  const { hunt, openPicker } = useHunts();
  const { data } = useNucleoData(studyOn);
  const [now, setNow] = useState(() => new Date());

  useEffect(() => {
    const timer = setInterval(() => setNow(new Date()), REPLAN_MS);
    return () => clearInterval(timer);
  }, []);

  const steps: Step[] = data
    ? planToday({
        quests: data.quests,
        board: data.board,
        dueToday: data.reviewStats?.due_today ?? 0,
        tracks: data.tracks,
        now: now.getTime(),
      })
    : [];
  const [next, ...plan] = steps;
  const huntOnStep = (step: Step) => step.card && openPicker({ ...step.card, name: step.card.name ?? step.title });

  return (
    <section className="nucleo" data-tesseract-panel aria-labelledby="nucleo-title">
      <div className="nucleo-main">
        <span className="nucleo-kicker">{nucleoEyebrow(now)}</span>
        <h1 id="nucleo-title" className="nucleo-title" tabIndex={-1} data-focus-target>
          {greeting(now, user?.name)}
        </h1>
        <p className="nucleo-lede">{data ? planLede(steps) : 'Lendo o seu dia…'}</p>
        {next && <NextStepCard step={next} huntRunning={hunt !== null} onGo={go} onHunt={huntOnStep} onAsk={ask} />}
        {plan.length > 0 && (
          <ol className="nucleo-plan" aria-label="Plano de hoje">
            {plan.map((step, index) => (
              <li key={step.id}>
                <button type="button" className="nucleo-plan__row" data-tesseract-strip onClick={() => go(step.go)}>
                  <span className="nucleo-plan__number">{String(index + 2).padStart(2, '0')}</span>
                  <span className="nucleo-plan__title">{step.title}</span>
                  <span className="nucleo-plan__reason">{step.reason}</span>
                  <span className="nucleo-plan__arm">{step.arm}</span>
                </button>
              </li>
            ))}
          </ol>
        )}
        {data?.boardFailed && <p className="nucleo-warning">O quadro não respondeu: os passos de Trabalho podem estar faltando.</p>}
      </div>
      <StateColumn data={data} now={now} huntRunning={hunt !== null} onHunt={() => openPicker()} onGo={go} />
    </section>
  );
}
