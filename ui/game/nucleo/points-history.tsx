import { dailyTotals, entryAmount, entryAttributes, entrySource, type ExpLogEntry } from './points-history-data';
import './nucleo.css';

const CHART_HEIGHT = 128;

/** A summary of the experience log: points per day and the latest entries. */
export function PointsHistory({ logs }: { logs: ExpLogEntry[] }) {
  if (logs.length === 0) {
    return (
      <section className="points-history">
        <span className="nucleo-kicker">HISTÓRICO DE pontos</span>
        <p>Nenhum registro de pontos. Conclua tarefas para acompanhar seu progresso.</p>
      </section>
    );
  }
  const days = dailyTotals(logs);
  const peak = Math.max(1, ...days.map((day) => Math.abs(day.total)));
  return (
    <section className="points-history">
      <span className="nucleo-kicker">HISTÓRICO DE pontos</span>
      {days.length >= 2 && (
        <div className="points-history__chart" style={{ height: CHART_HEIGHT }} role="img" aria-label="Total">
          {days.map((day) => (
            <div key={day.day} className="points-history__day" title={`Total: ${entryAmount(day.total)} pontos`}>
              <span className="points-history__bar" style={{ height: `${(Math.max(0, day.total) / peak) * 100}%` }} />
              <span className="points-history__label">{day.label}</span>
            </div>
          ))}
        </div>
      )}
      <ul className="points-history__list">
        {logs.slice(0, 10).map((entry) => (
          <li key={entry.id}>
            <span className={entry.amount >= 0 ? 'nucleo-tone-ok' : 'nucleo-tone-bad'}>{entryAmount(entry.amount)}</span>{' '}
            <span>{entrySource(entry)}</span> <span className="points-history__attributes">{entryAttributes(entry)}</span>
          </li>
        ))}
      </ul>
    </section>
  );
}
