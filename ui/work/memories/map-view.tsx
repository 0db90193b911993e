import { useNarrowWindow } from '../../foundation/assistant/use-narrow-window';
import { AreaGrid, ProfileDiagram } from './profile-diagram';
import { firstName, kindLabel, MAP_AREAS, recordDate, type AreaGroup, type Claim, type EvidenceRecord } from './memory-rules';
import type { ProfileMapState } from './use-profile-map';

/** Below this width the drawing gives way to the grid of buttons. */
const NARROW_WIDTH = 720;
const RECORDS_SHOWN = 30;

interface MapViewProps {
  state: ProfileMapState;
  onReview: (text: string, record?: EvidenceRecord) => void;
  onForget: (record: EvidenceRecord) => void;
  onOpenStudy: () => void;
}

export function MapView({ state, onReview, onForget, onOpenStudy }: MapViewProps) {
  const narrow = useNarrowWindow(NARROW_WIDTH);
  const map = state.map!;
  const evidence = map.evidence ?? [];
  const claims = map.summary?.claims ?? [];
  const counts = Object.fromEntries(MAP_AREAS.map((area) => [area.group, evidence.filter((r) => r.group === area.group).length])) as Record<AreaGroup, number>;
  const tracks = evidence.filter((record) => record.kind === 'study_track').length;
  const generatedAt = map.summary?.generated_at ? new Date(map.summary.generated_at) : null;
  const areaLabel = MAP_AREAS.find((area) => area.group === state.area)!.label;
  const areaRecords = evidence.filter((record) => record.group === state.area);
  const name = firstName(map.name);

  return (
    <div className="memories-map">
      <header className="memories-map__header">
        <p className="memories-kicker">Uma visão que evolui com você</p>
        <h2>{name}, este é o seu mapa.</h2>
        <p>
          {map.summary?.introduction ||
            'Suas preferências, seus objetivos e o que você aprende formam esta visão. Explore cada ponto para ver de onde ele veio.'}
        </p>
        <button type="button" className="ov-button ov-button--primary" disabled={state.busy || evidence.length === 0} onClick={() => void state.consolidate()}>
          {state.consolidating ? 'Consolidando…' : 'Consolidar visão'}
        </button>
      </header>
      <label className="memories-check">
        <input type="checkbox" checked={map.automatic !== false} onChange={(event) => void state.setAutomatic(event.target.checked)} />
        <span>Atualizar com meus estudos</span>
      </label>
      <p className="memories-note">Após aulas e atendimentos do professor, até uma consolidação por hora.</p>
      {map.summary_status === 'outdated' && !state.consolidating && (
        <p className="memories-outdated">Seus registros mudaram. Consolide a visão para atualizar as interpretações.</p>
      )}
      <p className="memories-note">
        {evidence.length} registros disponíveis · {tracks} trilhas
        {generatedAt && !Number.isNaN(generatedAt.getTime()) && ` · Visão consolidada em ${generatedAt.toLocaleDateString('pt-BR')}`}
      </p>
      {narrow ? (
        <AreaGrid counts={counts} selected={state.area} onSelect={state.selectArea} />
      ) : (
        <ProfileDiagram hubName={name.slice(0, 14) || 'Você'} counts={counts} selected={state.area} onSelect={state.selectArea} />
      )}
      {map.memory_available === false && (
        <p className="memories-note">As memórias estão indisponíveis neste momento. As evidências das suas trilhas continuam visíveis.</p>
      )}
      {claims.length > 0 && <Claims claims={claims} evidence={evidence} onReview={onReview} />}
      <div className="memories-explore">
        <section className="memories-records" aria-labelledby="memories-records-title">
          <h3 id="memories-records-title">
            Explore seus registros <span className="memories-note">{areaLabel}</span>
          </h3>
          {areaRecords.length === 0 ? (
            <p className="memories-note">Ainda não há registros nesta área. Você pode compartilhar uma preferência ou criar uma trilha.</p>
          ) : (
            <ul className="memories-list">
              {areaRecords.slice(0, RECORDS_SHOWN).map((record) => (
                <li key={record.id}>
                  <button type="button" className="memories-record" aria-pressed={state.record?.id === record.id} onClick={() => state.selectRecord(record)}>
                    <span className="memories-kicker">{record.confirmed ? 'Confirmado por você' : kindLabel(record.kind)}</span>
                    <span>{record.text}</span>
                  </button>
                </li>
              ))}
            </ul>
          )}
        </section>
        <RecordPane record={state.record} busy={state.busy} onReview={onReview} onForget={onForget} onOpenStudy={onOpenStudy} />
      </div>
    </div>
  );
}

function Claims({ claims, evidence, onReview }: { claims: Claim[]; evidence: EvidenceRecord[]; onReview: MapViewProps['onReview'] }) {
  return (
    <div className="memories-claims">
      {claims.map((claim, index) => (
        <article key={`${claim.title}-${index}`} className="memories-claim">
          <p className="memories-kicker">Interpretação a revisar</p>
          <h3>{claim.title}</h3>
          <p>{claim.detail}</p>
          <details>
            <summary>Ver evidências</summary>
            <ul>
              {claim.evidence_ids.map((id) => (
                <li key={id}>{evidence.find((record) => record.id === id)?.text ?? 'Registro alterado'}</li>
              ))}
            </ul>
          </details>
          <button type="button" className="ov-button" onClick={() => onReview(claim.detail)}>
            Revisar e confirmar
          </button>
        </article>
      ))}
    </div>
  );
}

interface RecordPaneProps {
  record: EvidenceRecord | null;
  busy: boolean;
  onReview: MapViewProps['onReview'];
  onForget: MapViewProps['onForget'];
  onOpenStudy: () => void;
}

function RecordPane({ record, busy, onReview, onForget, onOpenStudy }: RecordPaneProps) {
  if (!record) {
    return (
      <aside className="memories-pane" aria-label="Registro">
        <h3>Você participa desta visão.</h3>
        <p>Escolha um registro para ver sua origem. Corrija o que ficou errado e remova o que você não quer que o assistente use.</p>
        <button type="button" className="ov-button" onClick={() => onReview('')}>
          Compartilhar uma preferência
        </button>
      </aside>
    );
  }
  return (
    <aside className="memories-pane" aria-label="Registro">
      <p className="memories-kicker">De onde veio</p>
      <h3>{kindLabel(record.kind, 'Registro compartilhado')}</h3>
      <p>{record.text}</p>
      <p className="memories-note">{recordDate(record)}</p>
      {record.kind === 'observed_learning' && (
        <p className="memories-note">
          {record.correct ?? 0} acertos em {record.opportunities ?? 0} observações. Este sinal representa exercícios respondidos; não define sua capacidade.
        </p>
      )}
      <div className="memories-actions">
        {record.memory_id && (
          <>
            <button type="button" className="ov-button" disabled={busy} onClick={() => onReview(record.text, record)}>
              Corrigir
            </button>
            <button type="button" className="ov-button" disabled={busy} onClick={() => onForget(record)}>
              Esquecer
            </button>
          </>
        )}
        {record.track_id && (
          <a className="ov-button memories-link" href="#/study" onClick={(event) => (event.preventDefault(), onOpenStudy())}>
            Abrir estudos
          </a>
        )}
      </div>
    </aside>
  );
}
