import { useState } from 'react';
import { AuditTab } from './audit-tab';
import { MemoriesTab } from './memories-tab';

/** The raw records and the policy's audit, each loaded when its tab is shown. */
export function RecordsView() {
  const [tab, setTab] = useState<'memories' | 'audit'>('memories');
  return (
    <div className="memories-records-view">
      <div className="memories-tabs" role="tablist" aria-label="Registros e auditoria">
        {(
          [
            ['memories', 'Memórias'],
            ['audit', 'Auditoria'],
          ] as const
        ).map(([key, label]) => (
          <button
            key={key}
            type="button"
            role="tab"
            id={`memories-tab-${key}`}
            aria-selected={tab === key}
            aria-controls="memories-tab-panel"
            tabIndex={tab === key ? 0 : -1}
            className="memories-tab-button"
            onClick={() => setTab(key)}
            onKeyDown={(event) => {
              if (event.key === 'ArrowRight' || event.key === 'ArrowLeft') {
                const next = tab === 'memories' ? 'audit' : 'memories';
                setTab(next);
                document.getElementById(`memories-tab-${next}`)?.focus();
              }
            }}
          >
            {label}
          </button>
        ))}
      </div>
      <div id="memories-tab-panel" role="tabpanel" aria-labelledby={`memories-tab-${tab}`}>
        {tab === 'memories' ? <MemoriesTab /> : <AuditTab />}
      </div>
    </div>
  );
}
