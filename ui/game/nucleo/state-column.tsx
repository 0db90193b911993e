import { meterPercent, timeLeftToday } from './day-texts';
import type { NucleoData } from './nucleo-data';

interface StateColumnProps {
  data: NucleoData | null;
  now: Date;
  huntRunning: boolean;
  onHunt: () => void;
  onGo: (route: string) => void;
}

function Meter({ label, percent }: { label: string; percent: number }) {
  return (
    <div className="nucleo-meter" role="meter" aria-label={label} aria-valuemin={0} aria-valuemax={100} aria-valuenow={percent}>
      <span style={{ width: `${percent}%` }} />
    </div>
  );
}

/** "Seu estado": the daily target, the player's figures, links and the daily challenge. */
export function StateColumn({ data, now, huntRunning, onHunt, onGo }: StateColumnProps) {
  const profile = data?.profile;
  const daily = data?.daily;
  const challenge = data?.challenge?.desafio;
  const count = daily?.cards_completed ?? 0;
  return (
    <aside className="nucleo-state" aria-label="Seu estado">
      <h2 className="nucleo-kicker">Seu estado</h2>
      {daily && !daily.target_met && (
        <section className="nucleo-card nucleo-card--warning" data-tesseract-strip>
          <span className="nucleo-kicker">ATIVIDADE DIÁRIA</span>
          <strong>Conclua uma tarefa hoje</strong>
          <p>
            Restam {timeLeftToday(now)}. Sem ela, a sequência de {profile?.streak_days ?? 0} dias reinicia.
          </p>
        </section>
      )}
      {daily?.target_met && (
        <section className="nucleo-card" data-tesseract-strip>
          <span className="nucleo-kicker">ATIVIDADE DIÁRIA</span>
          <strong>Cumprida</strong>
          <p>{count === 1 ? `${count} tarefa concluída hoje.` : `${count} tarefas concluídas hoje.`}</p>
        </section>
      )}
      {profile && (
        <section className="nucleo-card" data-tesseract-strip>
          <dl className="nucleo-figures">
            <div>
              <dt>Sequência</dt>
              <dd>{profile.streak_days ?? 0}d</dd>
            </div>
            <div>
              <dt>Energia</dt>
              <dd>
                {profile.stamina_current ?? '—'}/{profile.stamina_max ?? '—'}
              </dd>
            </div>
            <div>
              <dt>Nível</dt>
              <dd>
                {profile.level ?? '—'}
                {profile.rank ? ` · ${profile.rank}` : ''}
              </dd>
            </div>
          </dl>
          <Meter
            label={`Pontos: ${profile.exp ?? 0} de ${profile.exp_to_next ?? 0}`}
            percent={meterPercent(profile.exp, profile.exp_to_next)}
          />
        </section>
      )}
      <nav className="nucleo-links">
        {!huntRunning && (
          <button type="button" className="hunt-link" onClick={onHunt}>
            Sessão de foco
          </button>
        )}
        <button type="button" className="hunt-link" onClick={() => onGo('journey')}>
          Ver toda a atividade
        </button>
      </nav>
      {challenge && (
        <section className="nucleo-card nucleo-card--gold" data-tesseract-strip>
          <span className="nucleo-kicker">DESAFIO DO DIA · +{challenge.recompensa_exp ?? 0} PONTOS</span>
          <strong>{challenge.titulo}</strong>
          <p>{data?.challenge?.concluido ? 'Cumprido.' : `${challenge.progresso ?? 0} de ${challenge.alvo ?? 0}`}</p>
          <Meter label="Progresso do desafio" percent={meterPercent(challenge.progresso, challenge.alvo)} />
        </section>
      )}
    </aside>
  );
}
