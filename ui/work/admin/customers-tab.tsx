import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { errorMessage } from '../../foundation/errors/error-message';
import { ActionDialog, type DialogAction } from './action-dialog';
import { customerStatusLabel, dateTimeText, hasNextPage, modulesAfterSwitch, PAGE_SIZE, type ModuleKey, type Modules } from './admin-rules';
import { Pager, SearchBar } from './console-controls';
import { statusOf, useAdminRead, type ConsoleState } from './console-state';
import { CustomerDetail, type CustomerDetailData } from './customer-detail';
import { followJob, type Job } from './follow-job';
import { saveFile } from './save-file';

type CustomerSummary = { user_id: string; name: string; email: string; status: string; created_at: string };
const REMOVAL_FAILED = 'A remoção falhou. A conta continua suspensa.';

export function CustomersTab({ console: state, onDialogChange }: { console: ConsoleState; onDialogChange(open: DialogAction | null): void }) {
  const [page, setPage] = useState(1);
  const [query, setQuery] = useState('');
  const [openId, setOpenId] = useState<string | null>(null);
  const [action, setAction] = useState<DialogAction | null>(null);
  const [dialogError, setDialogError] = useState<string | null>(null);
  const [modules, setModules] = useState<Record<ModuleKey, boolean> | null>(null);
  const mounted = useRef(true);
  useEffect(() => () => void (mounted.current = false), []);

  const list = useAdminRead<{ results: CustomerSummary[]; total: number }>(
    openId ? null : `customers?q=${encodeURIComponent(query)}&offset=${(page - 1) * PAGE_SIZE}&limit=${PAGE_SIZE}`,
    state,
  );
  const detail = useAdminRead<CustomerDetailData>(openId ? `customers/${encodeURIComponent(openId)}` : null, state);
  useEffect(() => setModules(null), [detail.data]);

  const openDialog = (next: DialogAction | null) => {
    state.setError(null);
    setDialogError(null);
    setAction(next);
    onDialogChange(next);
  };

  const customer = detail.data;
  const shownModules: Modules = modules ?? customer?.modules ?? {};

  const run = async ({ reason, confirmationEmail }: { reason: string; confirmationEmail: string }) => {
    if (!customer || !action || state.busy) return;
    const id = customer.user.id;
    const path = `customers/${encodeURIComponent(id)}`;
    state.setBusy(true);
    setDialogError(null);
    try {
      if (action.kind === 'module') {
        const answer = await api.admin<{ modules?: Modules }>(`${path}/modules/${action.module}`, 'PUT', { reason, enabled: action.enabled });
        setModules(modulesAfterSwitch(shownModules, answer?.modules, action.module as ModuleKey, action.enabled));
        openDialog(null);
        return;
      }
      if (action.kind === 'delete') {
        const job = await api.admin<Job>(`${path}/delete`, 'POST', { reason, confirmation_email: confirmationEmail });
        const done = await followJob(job, REMOVAL_FAILED, () => mounted.current);
        if (!done) return;
        openDialog(null);
        setOpenId(null);
        return;
      }
      if (action.kind === 'status') {
        await api.admin(`${path}/status`, 'PATCH', { reason, status: customer.user.status === 'active' ? 'suspended' : 'active' });
      } else if (action.kind === 'revoke') {
        await api.admin(`${path}/revoke-sessions`, 'POST', { reason });
      } else {
        saveFile(await api.exportCustomerArchive(id, reason), `orvel-${id}.zip`);
      }
      openDialog(null);
      await Promise.all([detail.reload(), list.reload()]);
    } catch (problem) {
      // The dialog stays open with the reason typed; the failure shows where the person is looking.
      if (mounted.current && statusOf(problem) !== 499) setDialogError(errorMessage(problem));
    } finally {
      if (mounted.current) state.setBusy(false);
    }
  };

  if (openId) {
    return (
      <>
        {customer && customer.user.id === openId ? (
          <CustomerDetail
            customer={customer}
            modules={shownModules}
            canWrite={state.capabilities.includes('customers:write')}
            canSupport={state.capabilities.includes('support:read')}
            busy={state.busy}
            onBack={() => setOpenId(null)}
            onAction={openDialog}
          />
        ) : (
          detail.loading && <p role="status">Carregando…</p>
        )}
        {action && customer && (
          <ActionDialog action={action} customer={customer.user} running={state.busy} error={dialogError} onConfirm={(input) => void run(input)} onClose={() => openDialog(null)} />
        )}
      </>
    );
  }

  const results = list.data?.results ?? [];
  return (
    <>
      <SearchBar
        label="Buscar clientes"
        placeholder="Nome ou e-mail"
        onSubmit={(text) => {
          setQuery(text);
          setPage(1);
        }}
      />
      {list.loading && <p role="status">Carregando…</p>}
      <h3>{list.data ? list.data.total : '…'} clientes</h3>
      <ul className="admin-list">
        {results.map((row) => (
          <li key={row.user_id}>
            <button type="button" className="admin-card" onClick={() => setOpenId(row.user_id)}>
              <strong>{row.name || row.email}</strong>
              <span>{row.email}</span>
              <span className={row.status === 'active' ? 'admin-ok' : 'admin-warn'}>{customerStatusLabel(row.status)}</span>
              <span className="admin-muted">Desde {dateTimeText(row.created_at)}</span>
            </button>
          </li>
        ))}
      </ul>
      <Pager page={page} busy={state.busy} hasNext={hasNextPage(page, results.length, list.data?.total)} onPage={setPage} />
    </>
  );
}
