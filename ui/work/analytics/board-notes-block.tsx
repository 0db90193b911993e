import { useMemo } from 'react';
import { categoryColour, fromMonth, noteCategoryLabel, sprintLabel, TONE_COLOUR, WIP_CAPACITY, WIP_WARNING_POINTS, wipCapacity } from './analytics-rules';
import type { AnalyticsSummary } from './analytics-summary';
import { PieChart } from './pie-chart';
import { UplotChart } from './uplot-chart';

const ACTIVITY_DAYS = 30;
const TOP_TAGS = 10;

/** "Board & Notas": the board's health, sprint velocity and overdue cards beside the notes' charts. */
export function BoardNotesBlock({ trello, notes }: Pick<AnalyticsSummary, 'trello' | 'notes'>) {
  return (
    <section className="analytics-block" aria-labelledby="analytics-board-title">
      <h2 id="analytics-board-title">Board &amp; Notas</h2>
      <div className="analytics-columns">
        <div className="analytics-column">
          <BoardHealth trello={trello} />
          {trello && <SprintVelocity sprints={trello.sprint_velocity ?? []} />}
          {trello && <Overdue cards={trello.overdue ?? []} />}
        </div>
        <div className="analytics-column">
          <NotesCharts notes={notes} />
          {trello?.board_health && <WipCapacity points={trello.board_health.doing?.points ?? 0} />}
          <TopTags tags={notes?.by_tag ?? []} />
        </div>
      </div>
    </section>
  );
}

function BoardHealth({ trello }: Pick<AnalyticsSummary, 'trello'>) {
  if (!trello) {
    return (
      <div className="analytics-panel">
        <h3>Board health</h3>
        <p className="analytics-note">Trello não configurado</p>
      </div>
    );
  }
  const health = trello.board_health;
  const doing = health?.doing?.points ?? 0;
  return (
    <div className="analytics-panel">
      <h3>Board health</h3>
      <p className="analytics-note">
        {trello.total_cards ?? 0} tarefas / {trello.total_points ?? 0} pts
      </p>
      <div className="analytics-cards">
        {(
          [
            ['todo', 'To Do'],
            ['doing', 'Doing'],
            ['done', 'Done'],
          ] as const
        ).map(([key, label]) => (
          <div key={key} className="analytics-card">
            <span className="analytics-card__value">{health?.[key]?.points ?? 0}</span>
            <span className="analytics-note">pts ({health?.[key]?.cards ?? 0} tarefas)</span>
            <span className="analytics-card__label">{label}</span>
          </div>
        ))}
      </div>
      {doing > WIP_WARNING_POINTS && (
        <p className="analytics-tone-warning" role="note">
          WIP alto: {doing} pts em Doing. Considere finalizar tarefas antes de pegar novas.
        </p>
      )}
    </div>
  );
}

function SprintVelocity({ sprints }: { sprints: { sprint: string; points: number }[] }) {
  const chart = useMemo(
    () => ({
      labels: sprints.map((sprint) => sprintLabel(sprint.sprint)),
      series: [{ label: 'Pontos', colour: 'var(--color-accent)', values: sprints.map((sprint) => sprint.points), format: (v: number) => `${v} pts` }],
    }),
    [sprints],
  );
  const mean = sprints.length > 0 ? Math.round(sprints.reduce((sum, sprint) => sum + sprint.points, 0) / sprints.length) : 0;
  return (
    <div className="analytics-panel" data-chart="sprint-velocity">
      <h3>Sprint velocity</h3>
      {sprints.length === 0 ? (
        <p className="analytics-note">Nenhuma sprint arquivada ainda</p>
      ) : (
        <>
          <UplotChart kind="bars" description="Pontos por sprint" {...chart} />
          <p className="analytics-note">Média: {mean} pts/sprint</p>
        </>
      )}
    </div>
  );
}

function Overdue({ cards }: { cards: { name: string; due: string; list: string; points: number }[] }) {
  return (
    <div className="analytics-panel">
      <h3>
        Cards vencidos {cards.length > 0 && <span className="analytics-chip analytics-tone-bad">{cards.length}</span>}
      </h3>
      {cards.length === 0 ? (
        <p className="analytics-tone-ok">Nenhuma tarefa vencido</p>
      ) : (
        <ul className="analytics-overdue" tabIndex={0} aria-label="Cards vencidos">
          {cards.map((card, index) => (
            <li key={`${card.name}-${index}`}>
              <strong>{card.name}</strong> <span className="analytics-tone-bad">Venceu: {card.due}</span> <span className="analytics-note">{card.list}</span>
              {card.points > 0 && <span> {card.points} pts</span>}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}

function NotesCharts({ notes }: Pick<AnalyticsSummary, 'notes'>) {
  const categories = Object.entries(notes?.by_category ?? {});
  const activity = useMemo(() => {
    const days = (notes?.activity ?? []).slice(-ACTIVITY_DAYS);
    return {
      days,
      labels: days.map((day) => fromMonth(day.date)),
      series: [
        { label: 'Criadas', colour: 'var(--color-accent)', values: days.map((day) => day.created) },
        { label: 'Editadas', colour: 'var(--info)', values: days.map((day) => day.updated) },
      ],
    };
  }, [notes?.activity]);
  return (
    <>
      {categories.length > 0 && (
        <div className="analytics-panel" data-chart="note-categories">
          <h3>Notas por categoria</h3>
          <PieChart
            donut
            description="Notas por categoria"
            slices={categories.map(([category, count], index) => ({ label: noteCategoryLabel(category), value: count, colour: categoryColour(category, index) }))}
          />
          <ul className="analytics-legend">
            {categories.map(([category, count], index) => (
              <li key={category}>
                <span className="analytics-dot" style={{ background: categoryColour(category, index) }} aria-hidden="true" />
                {noteCategoryLabel(category)}: {count}
              </li>
            ))}
          </ul>
        </div>
      )}
      {activity.days.length > 0 && (
        <div className="analytics-panel" data-chart="note-activity">
          <h3>Atividade de notas</h3>
          <UplotChart kind="area" description="Notas criadas e editadas por dia" labels={activity.labels} series={activity.series} />
          <p className="analytics-note">{notes?.total ?? 0} notas total</p>
        </div>
      )}
    </>
  );
}

function WipCapacity({ points }: { points: number }) {
  const wip = wipCapacity(points);
  return (
    <div className="analytics-panel">
      <h3>WIP capacity</h3>
      <p>
        <strong>{points}</strong> / {WIP_CAPACITY} pts
      </p>
      <span className="analytics-meter" role="img" aria-label={wip.text}>
        <span style={{ width: `${wip.percent}%`, background: TONE_COLOUR[wip.tone] }} />
      </span>
      <p className={`analytics-tone-${wip.tone}`}>{wip.text}</p>
    </div>
  );
}

function TopTags({ tags }: { tags: { tag: string; count: number }[] }) {
  if (tags.length === 0) return null;
  const shown = tags.slice(0, TOP_TAGS);
  const peak = Math.max(1, ...shown.map((tag) => tag.count));
  return (
    <div className="analytics-panel" data-chart="top-tags">
      <h3>Top tags</h3>
      <ul className="analytics-hbars" data-chart-ready>
        {shown.map((tag) => (
          <li key={tag.tag} title={`Uso: ${tag.count} notas`}>
            <span className="analytics-hbars__label">{tag.tag}</span>
            <span className="analytics-meter">
              <span style={{ width: `${(tag.count / peak) * 100}%`, background: 'var(--info)' }} />
            </span>
            <span className="analytics-note">{tag.count}</span>
          </li>
        ))}
      </ul>
    </div>
  );
}
