import { StudyFigure } from '../text/figures/study-figure';
import { ConceptMap } from './concept-map';
import { MediaViewer } from './media-viewer';
import type { Id, TeachingResult } from './tutor-records';

/** Which files get a player: never posters, and audio only when the answer is an audio lesson. */
export function playableFiles(result: TeachingResult) {
  const files = result.files ?? [];
  return files.filter((file) => file.kind !== 'poster' && (file.kind !== 'audio' || result.format === 'audio'));
}

/** A finished answer's extras: concept map, figures, media and where the answer came from. */
export function ResultViewer({ jobId, result }: { jobId: Id; result: TeachingResult }) {
  const files = result.files ?? [];
  const captions = files.find((file) => file.kind === 'captions');
  const poster = files.find((file) => file.kind === 'poster');
  const sources = result.grounding?.sources_used ?? [];
  return (
    <div className="tutor-result">
      {result.nodes && result.nodes.length > 0 && <ConceptMap nodes={result.nodes} />}
      {(result.figures ?? []).map((figure, index) => (
        <StudyFigure key={index} figure={figure} />
      ))}
      {playableFiles(result).map((file) => (
        <MediaViewer
          key={file.name}
          jobId={jobId}
          file={file}
          captions={file.kind === 'video' ? captions : undefined}
          poster={file.kind === 'gif' ? poster : undefined}
        />
      ))}
      {result.grounding?.grounded ? (
        <details className="tutor-references">
          <summary>Referências utilizadas</summary>
          <ul>
            {sources.map((source) => (
              <li key={String(source.id)}>{source.title || String(source.id)}</li>
            ))}
          </ul>
        </details>
      ) : (
        <p className="study-muted">Explicação baseada no conteúdo da aula e no conhecimento geral do professor.</p>
      )}
    </div>
  );
}
