import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { messageOr } from '../../foundation/errors/error-message';
import { trackLevel } from './lecture-rules';
import { LibraryPanel } from './library-panel';
import { PaperDetails } from './paper-details';
import type { Paper, PaperListEntry, PaperView, Prerequisite, UserMark } from './paper-records';
import { ReadingRoom, type RoomOpening } from './reading-room';
import type { PaperResult } from './room-tabs';
import { useAnnotationSaving } from './use-annotation-saving';
import './papers.css';

/** How long the opened PDF's address stays valid: the new window reads it in that time. */
const PDF_RELEASE_AFTER_MS = 60_000;

interface PapersPageProps {
  view: PaperView;
  onNavigate(route: string): void;
}

const resultOf = (paper: Paper): PaperResult | null =>
  paper.answered_at ? { correct: paper.score_correct ?? 0, total: paper.score_total ?? 0, exp: paper.exp_awarded ?? 0 } : null;

/** Paper review: the library, the selected paper's overview and the reading room. */
export default function PapersPage({ view, onNavigate }: PapersPageProps) {
  const { showAlert, showConfirm, dialog } = useDialogs();
  const alert = useCallback((message: string) => void showAlert(message), [showAlert]);
  const [papers, setPapers] = useState<PaperListEntry[] | null>(null);
  const [listLoading, setListLoading] = useState(true);
  const [selectedId, setSelectedId] = useState<string | null>(view.paperId);
  const [paper, setPaper] = useState<Paper | null>(null);
  const [detailsLoading, setDetailsLoading] = useState(false);
  const [answers, setAnswers] = useState<number[]>([]);
  const [result, setResult] = useState<PaperResult | null>(null);
  const [level, setLevel] = useState(5);
  const [uploading, setUploading] = useState(false);
  const [importing, setImporting] = useState(false);
  const [regenerating, setRegenerating] = useState(false);
  const [trackBusyFor, setTrackBusyFor] = useState<string | null>(null);
  const [room, setRoom] = useState<RoomOpening | null>(null);
  const pendingOpening = useRef<{ id: string; opening: RoomOpening } | null>(null);
  const listRead = useRef(0);
  const detailsRead = useRef(0);
  const selectedRef = useRef(selectedId);
  selectedRef.current = selectedId;
  const saving = useAnnotationSaving();
  const unsavedMarks = saving.actions.unsaved;

  const loadList = useCallback(
    async (prefer?: string | null) => {
      const mine = ++listRead.current;
      setListLoading(true);
      try {
        const list = await api.listPaperReviews<PaperListEntry[]>();
        if (mine !== listRead.current) return;
        const entries = Array.isArray(list) ? list : [];
        setPapers(entries);
        setSelectedId((current) => prefer ?? current ?? entries[0]?.id ?? null);
      } catch (error) {
        if (mine === listRead.current) alert(messageOr(error, 'Não foi possível carregar os artigos.'));
      } finally {
        if (mine === listRead.current) setListLoading(false);
      }
    },
    [alert],
  );

  const loadDetails = useCallback(
    async (id: string) => {
      const mine = ++detailsRead.current;
      setDetailsLoading(true);
      try {
        const loaded = await api.getPaperReview<Paper>(id);
        if (mine !== detailsRead.current) return;
        // Marks not yet saved stay as the user left them.
        const unsaved = unsavedMarks(id);
        setPaper(unsaved ? { ...loaded, user_annotations: unsaved } : loaded);
        setAnswers(loaded.answers ?? []);
        setResult(resultOf(loaded));
      } catch (error) {
        if (mine === detailsRead.current) alert(messageOr(error, 'Falha ao abrir os detalhes do artigo.'));
      } finally {
        if (mine === detailsRead.current) setDetailsLoading(false);
      }
    },
    [alert, unsavedMarks],
  );

  // The list is read once on entry (selecting the requested paper); later reads follow the user's actions.
  const requestedAtEntry = useRef(view.paperId);
  useEffect(() => {
    void loadList(requestedAtEntry.current);
  }, [loadList]);

  useEffect(() => {
    if (selectedId) void loadDetails(selectedId);
    else setPaper(null);
  }, [selectedId, loadDetails]);

  // The route names a paper: select it and, once its details are here, open its room.
  useEffect(() => {
    if (view.paperId) {
      setSelectedId(view.paperId);
      if (paper?.id === view.paperId && !room) {
        const pending = pendingOpening.current?.id === view.paperId ? pendingOpening.current.opening : null;
        pendingOpening.current = null;
        setRoom(pending ?? { section: 0, tab: 'aula', play: false });
      }
    } else if (room) {
      setRoom(null);
    }
  }, [view.paperId, paper?.id, room]);

  const openRoom = (opening: RoomOpening) => {
    if (!paper) return;
    if (view.paperId === paper.id) setRoom(opening);
    else {
      pendingOpening.current = { id: paper.id, opening };
      onNavigate(`papers/${paper.id}`);
    }
  };

  const upload = async (file: File) => {
    setUploading(true);
    try {
      const created = await api.uploadPaperReview<{ id: string }>(file, { level, forceNew: false });
      await loadList(created.id);
      setSelectedId(created.id);
    } catch (error) {
      alert(messageOr(error, 'Falha ao enviar o PDF.'));
    } finally {
      setUploading(false);
    }
  };

  const importArxiv = async (reference: string) => {
    setImporting(true);
    try {
      const created = await api.importArxivPaperReview<{ id: string }>({ arxiv: reference, level, forceNew: false });
      await loadList(created.id);
      setSelectedId(created.id);
      return true;
    } catch (error) {
      alert(messageOr(error, 'Falha ao importar artigo do arXiv.'));
      return false;
    } finally {
      setImporting(false);
    }
  };

  const remove = async () => {
    if (!paper) return;
    const confirmed = await showConfirm('Deseja remover este artigo e suas anotações do Paper Review?', {
      title: 'Remover artigo',
      confirmLabel: 'Remover',
      destructive: true,
    });
    if (!confirmed) return;
    try {
      await api.deletePaperReview(paper.id);
      const rest = (papers ?? []).filter((entry) => entry.id !== paper.id);
      setPapers(rest);
      setSelectedId(rest[0]?.id ?? null);
    } catch (error) {
      alert(messageOr(error, 'Não foi possível remover o artigo.'));
    }
  };

  const regenerate = async () => {
    if (!paper) return;
    setRegenerating(true);
    try {
      await api.regeneratePaperReview(paper.id);
      await Promise.all([loadDetails(paper.id), loadList(paper.id)]);
    } catch (error) {
      alert(messageOr(error, 'Não foi possível gerar a aula agora.'));
    } finally {
      setRegenerating(false);
    }
  };

  const conceptTrack = async (concept: Prerequisite) => {
    if (!paper) return;
    setTrackBusyFor(concept.name);
    try {
      const answer = await api.createTrackFromPaperConcept<{ track: { id: string } }>(paper.id, {
        concept_name: concept.name,
        why_needed: concept.why_needed ?? '',
        domain: concept.domain ?? '',
        zoom_id: null,
        level: trackLevel(paper),
      });
      setPaper((current) => (current && current.id === paper.id ? { ...current, linked_track_id: answer.track.id } : current));
    } catch (error) {
      alert(messageOr(error, 'Não foi possível criar a trilha de estudo.'));
    } finally {
      setTrackBusyFor(null);
    }
  };

  // The PDF comes with the session and opens from an address of this document, so no link that
  // works without the session ever leaves the app.
  const openPdf = async () => {
    if (!paper) return;
    try {
      const pdf = await api.getPaperPdfBlob(paper.id);
      const address = URL.createObjectURL(pdf.type === 'application/pdf' ? pdf : new Blob([pdf], { type: 'application/pdf' }));
      window.open(address, '_blank', 'noopener,noreferrer');
      setTimeout(() => URL.revokeObjectURL(address), PDF_RELEASE_AFTER_MS);
    } catch {
      // Opening the raw PDF is a convenience; the room stays as it is.
    }
  };

  const changeMarks = (marks: UserMark[]) => {
    if (!paper) return;
    setPaper((current) => (current && current.id === paper.id ? { ...current, user_annotations: marks } : current));
    saving.save(paper.id, marks);
  };

  const inRoom = Boolean(room && paper && view.paperId === paper.id);

  return (
    <div className="papers-page">
      {inRoom && paper && room ? (
        <ReadingRoom
          key={paper.id}
          paper={paper}
          opening={room}
          answers={answers}
          result={result}
          saveFailure={saving.report(paper.id).failure}
          saveRefused={saving.report(paper.id).refused}
          onPaper={(update) => setPaper((current) => (current && current.id === paper.id ? update(current) : current))}
          onMarks={changeMarks}
          onRetrySave={() => saving.retry(paper.id)}
          onAnswers={setAnswers}
          onAnswered={(answered, updated) => {
            setResult(answered);
            setPaper((current) => (current ? { ...current, ...updated, zooms: current.zooms, user_annotations: current.user_annotations } : current));
            void loadList(paper.id);
          }}
          onOpenPdf={() => void openPdf()}
          onOpenTrack={(trackId) => onNavigate(`study/${trackId}`)}
          alert={alert}
        />
      ) : (
        <div className="papers-columns">
          <h1 className="papers-visually-hidden">Paper Review</h1>
          <LibraryPanel
            papers={papers}
            loading={listLoading}
            selectedId={selectedId}
            level={level}
            uploading={uploading}
            importing={importing}
            onLevel={setLevel}
            onUpload={upload}
            onImport={importArxiv}
            onSelect={setSelectedId}
          />
          <PaperDetails
            paper={paper}
            loading={detailsLoading}
            regenerating={regenerating}
            trackBusyFor={trackBusyFor}
            onPlay={() => openRoom({ section: 0, tab: 'aula', play: true })}
            onRead={(section = 0) => openRoom({ section, tab: 'aula', play: false })}
            onRemove={() => void remove()}
            onRegenerate={() => void regenerate()}
            onOpenTree={() => openRoom({ section: 0, tab: 'fundamentos', play: false })}
            onConceptZoom={(concept) =>
              openRoom({
                section: 0,
                tab: 'aula',
                play: false,
                zoom: { kind: 'prerequisite', concept: concept.name, excerpt: concept.why_needed || concept.intuition_md || concept.name, page: concept.page ?? 1, rect: concept.rect ?? null },
              })
            }
            onConceptTrack={(concept) => void conceptTrack(concept)}
          />
        </div>
      )}
      {dialog}
    </div>
  );
}
