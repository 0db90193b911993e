import { useEffect, useMemo, useState } from 'react';
import { RefreshCw } from 'lucide-react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { tabsFor, type TabKey } from './admin-rules';
import type { DialogAction } from './action-dialog';
import { AgentsTab } from './agents-tab';
import { AuditTab } from './audit-tab';
import type { ConsoleState } from './console-state';
import { CustomersTab } from './customers-tab';
import { TracesTab } from './traces-tab';
import './admin.css';

/** The staff console: customers, model-call traces, agent configurations and the audit log, by capability. */
export default function AdminPage() {
  const [capabilities, setCapabilities] = useState<string[] | null>(null);
  const [tab, setTab] = useState<TabKey | null>(null);
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const [refresh, setRefresh] = useState(0);
  const [dialog, setDialog] = useState<DialogAction | null>(null);

  useEffect(() => {
    let current = true;
    api.admin<{ capabilities?: unknown }>('access').then(
      (answer) => {
        if (!current) return;
        const held = Array.isArray(answer?.capabilities) ? answer.capabilities.filter((item): item is string => typeof item === 'string') : [];
        setCapabilities(held);
        setTab(tabsFor(held)[0]?.key ?? null);
      },
      (problem) => current && setError(errorMessage(problem)),
    );
    return () => {
      current = false;
    };
  }, []);

  const state: ConsoleState = useMemo(() => ({ capabilities: capabilities ?? [], busy, setBusy, setError, refresh }), [capabilities, busy, refresh]);
  const tabs = tabsFor(capabilities ?? []);

  if (capabilities && capabilities.length === 0) {
    return (
      <section className="admin-page" data-tesseract-panel aria-label="Console">
        <p>Sua conta não tem acesso ao console administrativo.</p>
      </section>
    );
  }

  return (
    <section className="admin-page ov-controls" data-tesseract-panel aria-label="Console">
      <div className="admin-row admin-row--spread">
        <div className="admin-row" role="tablist" aria-label="Console">
          {tabs.map((item) => (
            <button
              key={item.key}
              type="button"
              role="tab"
              id={`admin-tab-${item.key}`}
              aria-selected={tab === item.key}
              aria-controls="admin-tab-panel"
              className="admin-tab"
              onClick={() => {
                setError(null);
                setTab(item.key);
              }}
            >
              {item.label}
            </button>
          ))}
        </div>
        {tab && (
          <button type="button" className="ov-button" disabled={busy} onClick={() => setRefresh((count) => count + 1)}>
            <RefreshCw size={14} aria-hidden="true" /> Atualizar
          </button>
        )}
      </div>
      {error && !dialog && (
        <p className="admin-error" role="alert">
          {error}
        </p>
      )}
      {tab && (
        // Keyed by tab: switching tabs starts from page 1, with no search and no open detail.
        <div key={tab} id="admin-tab-panel" role="tabpanel" aria-labelledby={`admin-tab-${tab}`} className="admin-panel">
          {tab === 'customers' && <CustomersTab console={state} onDialogChange={setDialog} />}
          {tab === 'traces' && <TracesTab console={state} />}
          {tab === 'agents' && <AgentsTab console={state} />}
          {tab === 'audit' && <AuditTab console={state} />}
        </div>
      )}
    </section>
  );
}
