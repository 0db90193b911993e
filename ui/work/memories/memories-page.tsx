import { RefreshCw } from 'lucide-react';
import { useState } from 'react';
import { useDialogs } from '../../foundation/components/use-dialogs';
import type { PageContext } from '../../foundation/shell/page-context';
import { ThemeFieldset } from '../../foundation/theme/theme-fieldset';
import { MapView } from './map-view';
import { PathView } from './path-view';
import { RecordsView } from './records-view';
import { ReviewDialog } from './review-dialog';
import { areaOfRecord, type EvidenceRecord } from './memory-rules';
import { useProfileMap } from './use-profile-map';
import './memories.css';

type View = 'map' | 'path' | 'records';
const VIEWS: [View, string][] = [
  ['map', 'Seu mapa'],
  ['path', 'Trajetória'],
  ['records', 'Registros e auditoria'],
];

/** What the assistant knows about the person, and how they steer it. */
export default function MemoriesPage({ go }: Partial<Pick<PageContext, 'go'>>) {
  const state = useProfileMap();
  const [view, setView] = useState<View>('map');
  const [review, setReview] = useState<{ text: string; memoryId: string | null } | null>(null);
  const { showConfirm, dialog } = useDialogs();

  const forget = async (record: EvidenceRecord) => {
    const confirmed = await showConfirm('Esta memória deixará de ser usada no seu mapa e nas próximas respostas.', {
      title: 'Esquecer este registro?',
      confirmLabel: 'Esquecer',
      destructive: true,
    });
    if (confirmed) await state.forget(record);
  };

  const showEvidence = (record: EvidenceRecord) => {
    state.showRecord(areaOfRecord(record), record);
    setView('map');
  };

  return (
    <section className="memories-page ov-controls" data-tesseract-panel aria-label="Sobre você">
      <ThemeFieldset />
      <div className="memories-views" role="group" aria-label="Visões">
        {VIEWS.map(([key, label]) => (
          <button key={key} type="button" className="memories-view-button" aria-pressed={view === key} onClick={() => setView(key)}>
            {label}
          </button>
        ))}
        <button type="button" className="ov-button" aria-label="Atualizar mapa" title="Atualizar mapa" onClick={() => void state.load()}>
          <RefreshCw size={16} aria-hidden="true" />
        </button>
      </div>
      {state.error && (
        <p className="memories-error" role="alert">
          {state.error}
        </p>
      )}
      {view === 'map' &&
        (state.map ? (
          <MapView
            state={state}
            onReview={(text, record) => setReview({ text, memoryId: record?.memory_id ?? null })}
            onForget={(record) => void forget(record)}
            onOpenStudy={() => go?.('study')}
          />
        ) : (
          !state.error && <p className="memories-note">Reunindo seu mapa…</p>
        ))}
      {view === 'path' && state.map && <PathView map={state.map} onShowEvidence={showEvidence} />}
      {view === 'records' && <RecordsView />}
      {review && (
        <ReviewDialog
          initialText={review.text}
          busy={state.busy}
          error={state.error}
          onConfirm={(text) => (review.memoryId ? state.correct(review.memoryId, text) : state.confirmText(text))}
          onClose={() => setReview(null)}
        />
      )}
      {dialog}
    </section>
  );
}
