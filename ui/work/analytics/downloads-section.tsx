import { RefreshCw } from 'lucide-react';
import { channelLabel, downloadFigures, downloadsByOrigin, number, platformLabel, visitorDownloadsByDay } from './analytics-rules';
import { Figure } from './analytics-figure';
import { DOWNLOAD_PERIODS, useDownloads } from './use-downloads';

/** The desktop apps' downloads, for accounts allowed to see them; absent for the others. */
export function DownloadsSection() {
  const downloads = useDownloads();
  // Nothing shows before a reading says the account may see it: no jump when a 403 arrives.
  if (!downloads.allowed || downloads.notAllowed) return null;
  const { data } = downloads;
  const figures = data ? downloadFigures(data) : null;
  const origins = data ? downloadsByOrigin(data.rows ?? []) : [];
  const days = data ? visitorDownloadsByDay(data.rows ?? []) : [];
  const since = data?.tracking_started_at ? new Date(data.tracking_started_at) : null;

  return (
    <section className="analytics-block" aria-labelledby="analytics-downloads-title">
      <header className="analytics-block__header">
        <div>
          <p className="analytics-kicker">Downloads dos apps</p>
          <h2 id="analytics-downloads-title">Apps para computador</h2>
          <p className="analytics-note">Downloads antes do cadastro, separados das atualizações.</p>
        </div>
        <div className="analytics-actions">
          <select aria-label="Período dos downloads" value={downloads.period} onChange={(event) => downloads.setPeriod(Number(event.target.value))}>
            {DOWNLOAD_PERIODS.map((days) => (
              <option key={days} value={days}>
                Últimos {days} dias
              </option>
            ))}
          </select>
          <button type="button" className="ov-button" aria-label="Atualizar downloads" title="Atualizar downloads" onClick={() => void downloads.reload()}>
            <RefreshCw size={16} aria-hidden="true" className={downloads.loading ? 'analytics-spin' : undefined} />
          </button>
        </div>
      </header>
      {downloads.error && (
        <p className="analytics-error" role="alert">
          {data ? 'Exibindo a última leitura. ' : ''}
          {downloads.error}
        </p>
      )}
      {!data && downloads.loading && <p className="analytics-note">Carregando downloads...</p>}
      {figures && (
        <>
          <div className="analytics-cards">
            <Figure label="Acessos à página" value={figures.pageViews} />
            <Figure label="Downloads iniciados" value={figures.visitorStarted} />
            <Figure label="Envios completos" value={figures.visitorCompleted} />
            <Figure label="Atualizações iniciadas" value={figures.updatesStarted} />
          </div>
          <p className="analytics-note">
            {number(figures.partial)} com envio parcial ou pendente · {number(figures.extraRequests)} requisições adicionais, incluindo retomadas ·{' '}
            {number(figures.updatesCompleted)} atualizações com envio completo.
          </p>
          <h3>Por plataforma, versão e origem</h3>
          {origins.length === 0 ? (
            <p className="analytics-note">Nenhum download de visitante registrado neste período.</p>
          ) : (
            <div className="analytics-table-wrap">
              <table className="analytics-table">
                <thead>
                  <tr>
                    <th scope="col">Plataforma</th>
                    <th scope="col">Versão</th>
                    <th scope="col">Origem</th>
                    <th scope="col">Iniciados</th>
                    <th scope="col">Completos</th>
                  </tr>
                </thead>
                <tbody>
                  {origins.map((row) => (
                    <tr key={`${row.platform}|${row.version}|${row.channel}`}>
                      <td>{platformLabel(row.platform)}</td>
                      <td>{row.version}</td>
                      <td>{channelLabel(row.channel)}</td>
                      <td>{number(row.started)}</td>
                      <td>{number(row.completed)}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </div>
          )}
          {days.length > 0 && (
            <details>
              <summary>Ver downloads por dia</summary>
              <div className="analytics-table-wrap">
                <table className="analytics-table">
                  <thead>
                    <tr>
                      <th scope="col">Dia</th>
                      <th scope="col">Iniciados</th>
                      <th scope="col">Completos</th>
                    </tr>
                  </thead>
                  <tbody>
                    {days.map((day) => (
                      <tr key={day.day}>
                        <td>{day.day}</td>
                        <td>{number(day.started)}</td>
                        <td>{number(day.completed)}</td>
                      </tr>
                    ))}
                  </tbody>
                </table>
              </div>
            </details>
          )}
          <p className="analytics-note">
            “Completo” significa que o servidor enviou todo o arquivo. Não confirma instalação nem identifica pessoas únicas. Retomadas com o mesmo
            identificador contam como um download. Repetir o download pode contar novamente.
          </p>
          <p className="analytics-note">
            Coleta desde {since && !Number.isNaN(since.getTime()) ? since.toLocaleString('pt-BR') : '—'} · Dias no horário de São Paulo ·{' '}
            {number(figures.automatedStarted)} transferências de clientes automatizados conhecidas, fora dos totais acima.
            {downloads.readAt && ` · Leitura às ${downloads.readAt.toLocaleTimeString('pt-BR')}`}
          </p>
        </>
      )}
    </section>
  );
}
