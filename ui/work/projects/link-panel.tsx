import { useState } from 'react';
import { minutesText, statusLabel, type BoardCardLite } from './project-model';

export interface LinkCards {
  cards: BoardCardLite[];
  loading: boolean;
  error: string | null;
}

interface LinkPanelProps {
  state: LinkCards;
  busy: boolean;
  onRefresh(): void;
  onLink(cardId: string): void;
  onCancel(): void;
}

/** Adopting a card of the general board; the minutes already on it come along once. */
export function LinkPanel({ state, busy, onRefresh, onLink, onCancel }: LinkPanelProps) {
  const [choice, setChoice] = useState('');
  return (
    <section className="project-panel" aria-label="Adotar um card do board geral">
      <header className="project-panel__header">
        <h4 className="project-panel__title">Adotar um card do board geral</h4>
        <button type="button" className="project-icon-button" aria-label="Atualizar cards disponíveis" onClick={onRefresh}>
          <span aria-hidden="true">↻</span>
        </button>
      </header>
      {state.loading ? (
        <p role="status">Carregando cards…</p>
      ) : state.error !== null ? (
        <div role="alert">
          <p>Não foi possível carregar o board: {state.error}</p>
          <button type="button" className="ov-button" onClick={onRefresh}>
            Tentar novamente
          </button>
        </div>
      ) : state.cards.length === 0 ? (
        <p>Nenhum card disponível para vincular.</p>
      ) : (
        <>
          <label className="project-field">
            <span>Tarefa do board</span>
            <select className="project-input" value={choice} onChange={(event) => setChoice(event.target.value)}>
              <option value="">Escolha uma tarefa</option>
              {state.cards.map((card) => (
                <option key={String(card.id)} value={String(card.id)}>
                  {card.title ?? card.name ?? ''} · {statusLabel(card.list)} · {minutesText(card.minutes)}
                </option>
              ))}
            </select>
          </label>
          <p className="project-note">O tempo já registrado no card será adotado uma única vez pelo servidor.</p>
          <div className="project-form__actions">
            <button type="button" className="ov-button ov-button--primary" disabled={busy || choice === ''} onClick={() => onLink(choice)}>
              {busy ? 'Vinculando…' : 'Vincular selecionada'}
            </button>
            <button type="button" className="ov-button" onClick={onCancel}>
              Cancelar
            </button>
          </div>
        </>
      )}
    </section>
  );
}
