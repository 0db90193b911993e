import { useState } from 'react';
import { api } from '../../foundation/api/client';
import type { Id } from './tutor-records';
import { errorText } from './tutor-texts';

/** "Esta explicação resolveu sua dúvida?" for one job; the opener keys it by job so it resets for another. */
export function TeachingRating({ jobId }: { jobId: Id }) {
  const [chosen, setChosen] = useState<boolean | null>(null);
  const [sending, setSending] = useState(false);
  const [sent, setSent] = useState(false);
  const [error, setError] = useState('');

  async function rate(resolved: boolean) {
    setChosen(resolved);
    setSending(true);
    setError('');
    try {
      await api.rateTeaching(jobId, resolved);
      setSent(true);
    } catch (failure) {
      setError(errorText(failure, 'Falha ao registrar a resposta.'));
    } finally {
      setSending(false);
    }
  }

  return (
    <div className="tutor-rating" role="group" aria-label="Esta explicação resolveu sua dúvida?">
      <p>Esta explicação resolveu sua dúvida?</p>
      <div className="study-row">
        <button type="button" className="ov-button" disabled={sending} aria-pressed={chosen === true} onClick={() => void rate(true)}>
          Sim, entendi
        </button>
        <button type="button" className="ov-button" disabled={sending} aria-pressed={chosen === false} onClick={() => void rate(false)}>
          Ainda tenho dúvidas
        </button>
      </div>
      {sent && <p className="study-muted" role="status">Resposta registrada. Você pode continuar perguntando ao professor.</p>}
      {error && <p className="tutor-error" role="alert">{error}</p>}
    </div>
  );
}
