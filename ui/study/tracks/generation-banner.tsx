import type { LessonGeneration } from './use-lesson-generation';
import { bannerLines, inProgress } from './study-rules';

/** Shown while a lesson is being prepared, when it failed, or when its follow-up lost the connection. */
export function GenerationBanner({ generation, onRetry }: { generation: LessonGeneration; onRetry(): void }) {
  const { operation, starting, connectionError } = generation;
  const failed = operation?.status === 'FAILED';
  const running = inProgress(operation);
  if (!failed && !running && !starting && !connectionError) return null;
  const [first, second] = bannerLines(operation, starting);
  return (
    <div className={`study-banner${failed ? ' study-banner--failed' : ''}`} role={failed ? 'alert' : 'status'} aria-busy={running || starting}>
      <strong>{first}</strong>
      <span>{second}</span>
      {connectionError && <span className="study-warn">{connectionError}</span>}
      {failed && (
        <button type="button" className="ov-button ov-button--primary" disabled={starting} onClick={onRetry}>
          Tentar novamente
        </button>
      )}
    </div>
  );
}
