import { useState } from 'react';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { firstProblem } from '../../foundation/limits/limit-state';
import type { StudyTrack } from './study-records';
import { LevelBar } from './level-bar';
import { levelLabel, percent } from './study-rules';

interface TrackSummaryProps {
  track: StudyTrack;
  labels: Record<string, string>;
  /** Resolves true when the track was extended; the form then closes and clears. */
  onExtend(feedback: string, instructions: string): Promise<boolean>;
  onAbandon(): void;
}

export function TrackSummary({ track, labels, onExtend, onAbandon }: TrackSummaryProps) {
  const [extending, setExtending] = useState(false);
  const [feedback, setFeedback] = useState('');
  const [instructions, setInstructions] = useState('');
  const [busy, setBusy] = useState(false);
  const label = levelLabel(labels, track.level);
  const extensions = track.extensions ?? [];

  async function extend() {
    setBusy(true);
    const done = await onExtend(feedback, instructions);
    setBusy(false);
    if (done) {
      setExtending(false);
      setFeedback('');
      setInstructions('');
    }
  }

  return (
    <section className="study-box" aria-label="Resumo da trilha">
      <div className="study-row study-row--spread">
        <div>
          <h2 className="study-box__title">{track.title}</h2>
          {track.topic && <p className="study-muted">{track.topic}</p>}
        </div>
        <div className="study-row">
          <button type="button" className="ov-button" aria-expanded={extending} onClick={() => setExtending((open) => !open)}>
            estender
          </button>
          <button type="button" className="ov-button" onClick={onAbandon}>
            abandonar
          </button>
        </div>
      </div>
      <p className="study-row">
        <LevelBar level={track.level} />
        <span>{`nv ${track.level}/10 · ${label}`}</span>
      </p>
      <dl className="study-figures">
        <div>
          <dt>lições</dt>
          <dd>{track.lessons_answered ?? 0}</dd>
        </div>
        <div>
          <dt>acerto</dt>
          <dd>{(track.total_questions ?? 0) > 0 ? percent(track.accuracy) : '·'}</dd>
        </div>
        <div>
          <dt>sequência</dt>
          <dd>{`${track.streak_days ?? 0}d`}</dd>
        </div>
        <div>
          <dt>topo</dt>
          <dd>{`nv ${track.max_level_reached ?? track.level}`}</dd>
        </div>
      </dl>
      {extending && (
        <div className="study-form" role="group" aria-label="Estender a trilha">
          <span className="study-kicker">Estender a trilha</span>
          <p>{`Conte o que consolidou e para onde quer seguir. O nível (${track.level} · ${label}) é preservado: estender amplia o escopo, não recomeça.`}</p>
          <DictationField value={feedback} onChange={setFeedback} label="O que você aprendeu neste ciclo" placeholder="O que você aprendeu neste ciclo" rows={3} disabled={busy} limit="trackFeedback" />
          <DictationField
            value={instructions}
            onChange={setInstructions}
            label="Para onde seguir agora"
            placeholder="Para onde seguir agora (ex: entrar em equações logarítmicas e aplicações em juros)"
            rows={3}
            disabled={busy}
            limit="trackInstructions"
          />
          <div className="study-row">
            <button type="button" className="ov-button ov-button--primary" disabled={busy || (!feedback.trim() && !instructions.trim()) || firstProblem([['trackFeedback', feedback], ['trackInstructions', instructions]]) !== null} onClick={() => void extend()}>
              Estender
            </button>
            <button type="button" className="ov-button" disabled={busy} onClick={() => setExtending(false)}>
              Cancelar
            </button>
          </div>
        </div>
      )}
      {extensions.length > 0 && (
        <details className="study-cycles">
          <summary>{`Ciclos anteriores (${extensions.length})`}</summary>
          <ul>
            {extensions.map((extension, index) => (
              <li key={index}>
                <span>{`${extension.date} · estava no nível ${extension.level_at}`}</span>
                {extension.feedback && <span>{`aprendeu: ${extension.feedback}`}</span>}
                {extension.instructions && <span>{`seguir: ${extension.instructions}`}</span>}
              </li>
            ))}
          </ul>
        </details>
      )}
    </section>
  );
}
