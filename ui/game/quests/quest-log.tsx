import { useCallback, useEffect, useId, useState } from 'react';
import { api } from '../../foundation/api/client';
import { EmptyPanel } from '../../foundation/components/empty-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { QuestCard } from './quest-card';
import type { OneTimeQuest, QuestTab, RecurringQuest } from './quest-records';
import { pointsAtStake } from './quest-texts';
import { RecurringManager } from './recurring-manager';
import './quests.css';

interface Lists {
  active: OneTimeQuest[];
  completed: OneTimeQuest[];
  failed: OneTimeQuest[];
  recurring: RecurringQuest[];
}

const TABS: { tab: QuestTab; label: string; footer: string }[] = [
  { tab: 'active', label: 'Ativas', footer: 'ativas' },
  { tab: 'recurring', label: 'Recorrentes', footer: 'recorrentes' },
  { tab: 'completed', label: 'Concluídas', footer: 'concluídas' },
  { tab: 'failed', label: 'Falhadas', footer: 'falhadas' },
];

const EMPTY: Record<Exclude<QuestTab, 'recurring'>, [string, string]> = {
  active: ['Nenhuma meta ativa.', 'Suas metas vão aparecer aqui.'],
  completed: ['Nenhuma meta concluída ainda.', 'Suas tarefas concluídas aparecem neste registro.'],
  failed: ['Nenhuma meta não concluída.', 'Mantenha assim.'],
};

const listOf = <T,>(value: unknown): T[] => (Array.isArray(value) ? (value as T[]) : []);
const orEmpty = (promise: Promise<unknown>) => promise.catch(() => []);

/** The quest log: one-time quests by state and the recurring quests with their planner. */
export default function QuestLog({ initialTab = 'active' }: { initialTab?: QuestTab }) {
  const [tab, setTab] = useState<QuestTab>(initialTab);
  const [lists, setLists] = useState<Lists | null>(null);
  const [expanded, setExpanded] = useState<string | null>(null);
  const { showConfirm, dialog } = useDialogs();
  const panelId = useId();

  useEffect(() => {
    let shown = true;
    // Each list that fails stays empty: the log shows what it could read, without an error.
    Promise.all([
      orEmpty(api.getGameQuests('ACTIVE')),
      orEmpty(api.getGameQuests('COMPLETED')),
      orEmpty(api.getGameQuests('FAILED')),
      orEmpty(api.getRecurringQuests()),
    ]).then(([active, completed, failed, recurring]) => {
      if (shown) setLists({ active: listOf(active), completed: listOf(completed), failed: listOf(failed), recurring: listOf(recurring) });
    });
    return () => {
      shown = false;
    };
  }, []);

  // Every status is read again, so the chips and the counts stay right whichever chip is shown.
  const reloadRecurring = useCallback(async () => {
    const recurring = listOf<RecurringQuest>(await api.listRecurringQuests());
    setLists((current) => current && { ...current, recurring });
  }, []);

  if (!lists) return <LoadingPanel message="orvel consulta o registro de missões da sua conta…" />;

  const now = Date.now();
  return (
    <div className="quest-log">
      <div className="quest-tabs" role="tablist" aria-label="Metas">
        {TABS.map(({ tab: key, label }) => (
          <button
            key={key}
            type="button"
            role="tab"
            id={`${panelId}-${key}`}
            aria-selected={tab === key}
            aria-controls={panelId}
            className="quest-tab"
            onClick={() => setTab(key)}
          >
            {label}
            {lists[key].length > 0 && <span className="quest-count">{lists[key].length}</span>}
          </button>
        ))}
      </div>
      <div className="quest-panel" role="tabpanel" id={panelId} aria-labelledby={`${panelId}-${tab}`}>
        {tab === 'recurring' ? (
          <RecurringManager quests={lists.recurring} reload={reloadRecurring} confirm={showConfirm} />
        ) : lists[tab].length === 0 ? (
          <EmptyPanel title={EMPTY[tab][0]} hint={EMPTY[tab][1]} />
        ) : (
          <div className="quest-grid">
            {lists[tab].map((quest) => (
              <QuestCard
                key={quest.id}
                quest={quest}
                now={now}
                expanded={expanded === quest.id}
                onToggle={() => setExpanded(expanded === quest.id ? null : quest.id)}
              />
            ))}
          </div>
        )}
      </div>
      <footer className="quest-footer">
        {TABS.map(({ tab: key, footer }) => (
          <span key={key}>
            {lists[key].length} {footer}
          </span>
        ))}
        <span>{pointsAtStake(lists.active)} pontos em jogo</span>
      </footer>
      {dialog}
    </div>
  );
}
