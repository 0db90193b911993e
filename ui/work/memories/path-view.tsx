import { kindLabel, recordDate, type EvidenceRecord, type ProfileMap } from './memory-rules';

const TIMELINE_SIZE = 40;

interface PathViewProps {
  map: ProfileMap;
  onShowEvidence: (record: EvidenceRecord) => void;
}

/** How the map evolved, and the person's path through tracks and finished work. */
export function PathView({ map, onShowEvidence }: PathViewProps) {
  const evidence = map.evidence ?? [];
  const history = map.history ?? [];
  const timeline = evidence
    .filter((record) => record.group === 'journey' || record.kind === 'study_track')
    .sort((a, b) => String(b.created_at ?? '').localeCompare(String(a.created_at ?? '')))
    .slice(0, TIMELINE_SIZE);
  return (
    <div className="memories-path">
      <h2>O caminho até aqui</h2>
      {history.length > 0 && (
        <section aria-labelledby="memories-history-title">
          <h3 id="memories-history-title">Como seu mapa evoluiu</h3>
          {history.map((entry) => (
            <details key={entry.id} className="memories-history">
              <summary>
                {new Date(entry.created_at).toLocaleDateString('pt-BR')} · {entry.claims.length} interpretações
              </summary>
              <ul>
                {entry.claims.map((claim, index) => {
                  const first = evidence.find((record) => record.id === claim.evidence_ids[0]);
                  return (
                    <li key={index}>
                      <strong>{claim.title}</strong> <span>{claim.detail}</span>{' '}
                      {first && (
                        <button type="button" className="ov-button" onClick={() => onShowEvidence(first)}>
                          Ver evidência
                        </button>
                      )}
                    </li>
                  );
                })}
              </ul>
            </details>
          ))}
        </section>
      )}
      {timeline.length === 0 ? (
        <p className="memories-note">Seu caminho aparece aqui conforme você estudar e concluir tarefas.</p>
      ) : (
        <ol className="memories-timeline">
          {timeline.map((record) => (
            <li key={record.id}>
              <span className="memories-note">{recordDate({ created_at: record.created_at })}</span>
              <span>{record.text}</span>
              <span className="memories-kicker">{kindLabel(record.kind)}</span>
            </li>
          ))}
        </ol>
      )}
    </div>
  );
}
