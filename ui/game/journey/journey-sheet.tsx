import { Meter } from '../shared/meter';
import {
  challengeText, classLabel, endText, levelLine, penaltyLabel, penaltyReason, percentOf, streakText, survivalText,
} from './sheet-texts';
import type { Sheet } from './use-journey';

/** Level, energy, streak, the day's challenge and the consequences in force. */
export function JourneySheet({ sheet, now, onGo }: { sheet: Sheet; now: number; onGo: (route: string) => void }) {
  const profile = sheet.profile ?? {};
  const warning = sheet.daily !== null && !sheet.daily.target_met;
  const challenge = sheet.challenge?.desafio;
  return (
    <div className="journey-sheet">
      <section className="journey-block" aria-label="Nível">
        <h2 className="journey-kicker">NÍVEL</h2>
        <p className="journey-figure">{profile.level ?? '—'}</p>
        <p>
          Rank {profile.rank ?? '—'} · {classLabel(profile.player_class)}
        </p>
        <Meter percent={percentOf(profile.exp, profile.exp_to_next)} label={`${profile.exp ?? 0} de ${profile.exp_to_next ?? '—'} pontos`} />
        <p>{levelLine(profile)}</p>
        <p className="journey-muted">
          Pontos vêm de tarefas concluídas (mais para as difíceis), lições, revisões e do desafio do dia. A classe muda sozinha com o nível.
        </p>
      </section>
      <section className="journey-block" aria-label="Energia">
        <h2 className="journey-kicker">ENERGIA</h2>
        <p className="journey-figure">
          {profile.stamina_current ?? '—'}/{profile.stamina_max ?? '—'}
        </p>
        <Meter percent={percentOf(profile.stamina_current, profile.stamina_max)} label="Energia" />
        <p className="journey-muted">Criar tarefas gasta energia, mais para as difíceis. Ela volta sozinha um pouco a cada hora.</p>
      </section>
      <section className={`journey-block${warning ? ' journey-block--warning' : ''}`} aria-label="Sequência">
        <h2 className="journey-kicker">SEQUÊNCIA</h2>
        <p className="journey-figure">{streakText(profile.streak_days)}</p>
        {sheet.daily === null ? (
          <p className="journey-muted">A atividade de hoje ainda não foi lida.</p>
        ) : warning ? (
          <>
            <p>Hoje ainda falta concluir uma tarefa. Um dia em branco reinicia a sequência e aplica uma penalidade temporária.</p>
            <button type="button" className="ov-button" onClick={() => onGo('board')}>
              Abrir o quadro
            </button>
          </>
        ) : (
          <p>{survivalText(sheet.daily.cards_completed)}</p>
        )}
      </section>
      {challenge && (
        <section className="journey-block" aria-label="Desafio do dia">
          <h2 className="journey-kicker">DESAFIO DO DIA · +{challenge.recompensa_exp ?? 0}</h2>
          <p>{challenge.titulo}</p>
          <Meter percent={percentOf(challenge.progresso, challenge.alvo)} label="Progresso do desafio" />
          <p>{challengeText(sheet.challenge?.concluido, sheet.challenge?.recompensa_reivindicada, challenge.progresso ?? 0, challenge.alvo ?? 0)}</p>
        </section>
      )}
      {sheet.penalties.length > 0 && (
        <section className="journey-block journey-block--bad" aria-label="Consequências em vigor">
          <h2 className="journey-kicker">CONSEQUÊNCIAS EM VIGOR</h2>
          <ul className="journey-list">
            {sheet.penalties.map((penalty) => {
              const ends = endText(penalty.expires_at, now);
              return (
                <li key={penalty.id}>
                  <strong>{penaltyLabel(penalty.penalty_type)}</strong> <span>{penaltyReason(penalty)}</span>
                  {ends && <span className="journey-muted"> {ends}</span>}
                </li>
              );
            })}
          </ul>
        </section>
      )}
    </div>
  );
}
