import { useState } from 'react';
import '../shared/badge.css';
import type { Dialogs } from '../../foundation/components/use-dialogs';
import { PlannerForm } from './planner-form';
import type { RecurringQuest, Suggestion } from './quest-records';
import { RECURRING_STATUSES } from './quest-texts';
import { RecurringCard } from './recurring-card';
import { RefineDialog } from './refine-dialog';
import { SuggestionCard } from './suggestion-card';
import { useRecurringManager, type PlannerInputs } from './use-recurring-manager';

interface RecurringManagerProps {
  quests: RecurringQuest[];
  /** Reads every recurring quest again; rejects with the error to show. */
  reload: () => Promise<void>;
  confirm: Dialogs['showConfirm'];
}

/** The recurring tab: the planner with its suggestions, and the quests filtered by status in memory. */
export function RecurringManager({ quests, reload, confirm }: RecurringManagerProps) {
  const manager = useRecurringManager(reload);
  const [formOpen, setFormOpen] = useState(false);
  const [chip, setChip] = useState('ACTIVE');
  const [feedbackFor, setFeedbackFor] = useState<Suggestion | null>(null);
  const shown = quests.filter((quest) => (quest.status ?? 'ACTIVE') === chip);

  const generate = async (inputs: PlannerInputs) => {
    if (await manager.generate(inputs)) setFormOpen(false);
  };
  const cancelForm = () => {
    setFormOpen(false);
    manager.setInputs({ ...manager.inputs, goal: '', context: '' });
  };
  const remove = async (quest: RecurringQuest) => {
    if (await confirm('Deletar esta meta recorrente?', { confirmLabel: 'Deletar', destructive: true })) await manager.remove(quest.id);
  };

  return (
    <div className="quest-manager">
      <header className="quest-manager__head">
        <h3>METAS RECORRENTES</h3>
        <button type="button" className="ov-button" aria-expanded={formOpen} onClick={() => setFormOpen(!formOpen)}>
          Nova
        </button>
      </header>
      {manager.error && <p className="quest-tone-bad" role="alert">{manager.error}</p>}
      {formOpen && (
        <PlannerForm
          inputs={manager.inputs}
          onInputs={manager.setInputs}
          generating={manager.generating}
          onGenerate={generate}
          onCancel={cancelForm}
        />
      )}
      {manager.suggestions.length > 0 && (
        <section aria-labelledby="quest-suggestions-heading" className="quest-suggestions">
          <h4 id="quest-suggestions-heading">SUGESTÕES ({manager.suggestions.length})</h4>
          {manager.suggestions.map((suggestion, index) => (
            <SuggestionCard
              key={index}
              suggestion={suggestion}
              approving={manager.approving === suggestion}
              locked={manager.approving !== null}
              onFeedback={() => setFeedbackFor(suggestion)}
              onApprove={() => void manager.approve(suggestion)}
              onDiscard={() => manager.discard(suggestion)}
            />
          ))}
        </section>
      )}
      <div className="quest-chips" role="group" aria-label="Filtrar por estado">
        {RECURRING_STATUSES.map((entry) => (
          <button
            key={entry.status}
            type="button"
            className={`quest-chip game-badge--${entry.tone}`}
            aria-pressed={chip === entry.status}
            onClick={() => setChip(entry.status)}
          >
            {entry.label}
          </button>
        ))}
      </div>
      {shown.length === 0 ? (
        <p className="quest-muted">Nenhuma meta {chip.toLowerCase()}</p>
      ) : (
        <div className="quest-grid">
          {shown.map((quest) => (
            <RecurringCard
              key={quest.id}
              quest={quest}
              onStatus={(status) => void manager.setStatus(quest.id, status)}
              onDelete={() => void remove(quest)}
            />
          ))}
        </div>
      )}
      {feedbackFor && (
        <RefineDialog
          title={feedbackFor.title ?? ''}
          refining={manager.refining}
          onClose={() => setFeedbackFor(null)}
          onRefine={async (feedback) => {
            const done = await manager.refine(feedback);
            if (done) setFeedbackFor(null);
            return done;
          }}
        />
      )}
    </div>
  );
}
