import { plural, SORT_ORDERS, type BoardStats, type SortOrder } from './board-model';
import type { Energy } from './use-board';

interface BoardToolbarProps {
  total: number;
  labelChips: { name: string; count: number }[];
  labelFilter: string | null;
  onLabelFilter(name: string | null): void;
  overdue: number;
  overdueOnly: boolean;
  onOverdueOnly(on: boolean): void;
  sort: SortOrder;
  onSort(sort: SortOrder): void;
  search: string;
  onSearch(text: string): void;
  bulk: boolean;
  onBulk(on: boolean): void;
  onHunt(): void;
  syncing: boolean;
  onSync(): void;
  canFinalizeSprint: boolean;
  doneCount: number;
  finalizeAvailable: boolean;
  onFinalizeSprint(): void;
  energy: Energy | null;
  stats: BoardStats | null;
}

export function BoardToolbar(props: BoardToolbarProps) {
  const { labelFilter, energy, stats } = props;
  return (
    <div className="board-toolbar">
      <div className="board-toolbar__row" role="group" aria-label="Filtros">
        <button type="button" className="board-chip-button" aria-pressed={labelFilter === null} onClick={() => props.onLabelFilter(null)}>
          Todos {props.total}
        </button>
        {props.labelChips.map((chip) => (
          <button
            key={chip.name}
            type="button"
            className="board-chip-button"
            aria-pressed={labelFilter === chip.name}
            onClick={() => props.onLabelFilter(labelFilter === chip.name ? null : chip.name)}
          >
            {chip.name} {chip.count}
          </button>
        ))}
        {props.overdue > 0 && (
          <button
            type="button"
            className="board-chip-button board-tone--bad"
            title="Mostrar só as tarefas vencidos"
            aria-pressed={props.overdueOnly}
            onClick={() => props.onOverdueOnly(!props.overdueOnly)}
          >
            {plural(props.overdue, 'vencido')}
          </button>
        )}
      </div>
      <div className="board-toolbar__row">
        <div className="board-sort" role="group" aria-label="Ordem">
          {SORT_ORDERS.map((order) => (
            <button key={order.value} type="button" className="board-chip-button" aria-pressed={props.sort === order.value} onClick={() => props.onSort(order.value)}>
              {order.label}
            </button>
          ))}
        </div>
        <div className="board-search">
          <input
            className="board-input"
            type="search"
            aria-label="Buscar tarefa"
            placeholder="Buscar tarefa…"
            value={props.search}
            onChange={(event) => props.onSearch(event.target.value)}
          />
          {props.search !== '' && (
            <button type="button" className="board-link" aria-label="Limpar busca" onClick={() => props.onSearch('')}>
              ×
            </button>
          )}
        </div>
        <button type="button" className="ov-button" aria-pressed={props.bulk} onClick={() => props.onBulk(!props.bulk)}>
          {props.bulk ? 'Sair da seleção' : 'Ações em massa'}
        </button>
        <button type="button" className="ov-button" onClick={props.onHunt}>
          <span aria-hidden="true">◎</span> Caçar
        </button>
        <button type="button" className="ov-button" aria-busy={props.syncing} onClick={props.onSync}>
          <span aria-hidden="true" className={props.syncing ? 'board-spin' : undefined}>
            ↻
          </span>{' '}
          Sincronizar
        </button>
        {props.canFinalizeSprint && (
          <button
            type="button"
            className="ov-button ov-button--primary"
            disabled={props.doneCount === 0 || !props.finalizeAvailable}
            title={props.doneCount === 0 ? 'Conclua uma tarefa para finalizar a sprint' : `Finalizar sprint com ${props.doneCount} tarefas concluídas`}
            onClick={props.onFinalizeSprint}
          >
            <span aria-hidden="true">⚑</span> Finalizar sprint
          </button>
        )}
      </div>
      {energy && (
        <p className="board-energy">
          Energia {energy.current}
          {energy.max !== null && `/${energy.max}`}
          {stats && ` · esta semana ${stats.cards_completed_week ?? 0} tarefas`}
        </p>
      )}
    </div>
  );
}
