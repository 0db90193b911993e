import { useState } from 'react';
import { auditSubjectText, dateTimeText, hasNextPage, PAGE_SIZE } from './admin-rules';
import { Pager } from './console-controls';
import { useAdminRead, type ConsoleState } from './console-state';

type AuditEntry = { id: string | number; action: string; reason: string; created_at: string; actor_id: string; subject_id?: string | null };

export function AuditTab({ console: state }: { console: ConsoleState }) {
  const [page, setPage] = useState(1);
  const list = useAdminRead<{ results: AuditEntry[] }>(`audit?offset=${(page - 1) * PAGE_SIZE}&limit=${PAGE_SIZE}`, state);
  const results = list.data?.results ?? [];
  return (
    <>
      {list.loading && <p role="status">Carregando…</p>}
      <ul className="admin-list">
        {results.map((entry) => (
          <li key={entry.id} className="admin-entry">
            <strong>{entry.action}</strong>
            <span>{entry.reason}</span>
            <span className="admin-muted">
              {dateTimeText(entry.created_at)} · responsável {entry.actor_id}
              {auditSubjectText(entry.action, entry.subject_id)}
            </span>
          </li>
        ))}
      </ul>
      <Pager page={page} busy={state.busy} hasNext={hasNextPage(page, results.length)} onPage={setPage} />
    </>
  );
}
