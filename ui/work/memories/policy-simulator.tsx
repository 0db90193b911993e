import { useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';

interface Decision {
  persist: boolean;
  reason: string;
  sensitive_match?: string | null;
  context_pack_preview?: string;
}

const TYPES = ['conversation', 'preference', 'daily_review', 'card_completion', 'paper_feedback', 'reflection'];

/** Asks the policy what it would do with a text, without writing anything. */
export function PolicySimulator() {
  const [text, setText] = useState('');
  const [type, setType] = useState('');
  const [waiting, setWaiting] = useState(false);
  const [result, setResult] = useState<Decision | string | null>(null);

  const evaluate = async () => {
    setWaiting(true);
    try {
      setResult(await api.explainMemoryDecision<Decision>({ text: text.trim(), metadata: type ? { memory_type: type } : undefined }));
    } catch (problem) {
      setResult(errorMessage(problem));
    } finally {
      setWaiting(false);
    }
  };

  return (
    <section className="memories-simulator" aria-labelledby="memories-why-title">
      <h3 id="memories-why-title"> Why?: simulador da policy</h3>
      <p className="memories-note">
        Cole um texto e veja se ele seria gravado, bloqueado por saliência ou por sensibilidade. Não faz POST em mem0: só consulta a decisão.
      </p>
      <textarea
        rows={2}
        aria-label="Texto para avaliar"
        placeholder={'ex.: "ok" · "minha chave de acesso é sk-live-…" · "Decidimos usar SQLite no protótipo"'}
        value={text}
        onChange={(event) => setText(event.target.value)}
      />
      <div className="memories-audit__bar">
        <select aria-label="Tipo de memória" value={type} onChange={(event) => setType(event.target.value)}>
          <option value="">memory_type (auto: conversation)</option>
          {TYPES.map((code) => (
            <option key={code} value={code}>
              {code}
            </option>
          ))}
        </select>
        <button type="button" className="ov-button ov-button--primary" disabled={text.trim() === '' || waiting} onClick={() => void evaluate()}>
          {waiting ? '…' : 'Avaliar'}
        </button>
      </div>
      {typeof result === 'string' && (
        <p className="memories-error" role="alert">
          {result}
        </p>
      )}
      {result && typeof result === 'object' && (
        <div className="memories-decision" role="status">
          <p>
            Resultado: <strong className={result.persist ? 'memories-tone-ok' : 'memories-tone-bad'}>{result.persist ? 'SERIA GRAVADA' : 'BLOQUEADA'}</strong>
          </p>
          <p>Reason: {result.reason}</p>
          {result.sensitive_match && <p>Sensitive match: {result.sensitive_match}</p>}
          <details>
            <summary>ver context_pack que seria gerado</summary>
            <pre>{result.context_pack_preview || '(vazio)'}</pre>
          </details>
        </div>
      )}
    </section>
  );
}
