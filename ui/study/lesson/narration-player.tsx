import { useEffect, useRef, useState } from 'react';
import { api } from '../../foundation/api/client';
import { audioKey, loadAudioPosition, RATES, saveAudioPosition } from './lesson-storage';
import { inProgress, prepareLabel, progressLine } from './narration-rules';
import { useNarration } from './use-narration';

const SAVE_EVERY_MS = 5000;
type Part = { url: string | null; loading: boolean };

/** The spoken lesson: prepared on request, then played part by part at the chosen speed, resuming where it stopped. */
export function NarrationPlayer({ lessonId, userId }: { lessonId: string; userId: string | null }) {
  const { narration, checking, preparing, error, connectionNote, prepare, reload } = useNarration(lessonId);
  const ready = narration?.status === 'READY';
  const chapters = narration?.chapters ?? [];
  const operationId = narration?.operation_id != null ? String(narration.operation_id) : null;
  const [part, setPart] = useState(0);
  const [rate, setRate] = useState(1);
  const [audio, setAudio] = useState<Part>({ url: null, loading: false });
  const [message, setMessage] = useState('');
  const urls = useRef(new Map<string, string>());
  const pendingSeek = useRef(0);
  const autoPlay = useRef(false);
  const lastSave = useRef(0);
  const element = useRef<HTMLAudioElement>(null);
  const key = userId && operationId ? audioKey(userId, lessonId, operationId) : null;

  // Cached parts belong to this lesson only.
  useEffect(() => {
    const cache = urls.current;
    return () => {
      for (const url of cache.values()) URL.revokeObjectURL(url);
      cache.clear();
    };
  }, [lessonId]);

  useEffect(() => {
    if (!ready || !key) return;
    const saved = loadAudioPosition(key, chapters.length);
    if (!saved) return;
    setPart(saved.part);
    pendingSeek.current = saved.seconds;
    if (saved.rate !== undefined) setRate(saved.rate);
    // Read once per narration: the saved place matters only when the player opens.
  }, [ready, key, chapters.length]);

  useEffect(() => {
    if (!ready || !operationId) return undefined;
    const cacheKey = `${operationId}/${part}`;
    const cached = urls.current.get(cacheKey);
    if (cached) {
      setAudio({ url: cached, loading: false });
      return undefined;
    }
    const controller = new AbortController();
    setAudio({ url: null, loading: true });
    api.getStudyNarrationAudio(lessonId, operationId, part, controller.signal).then(
      (blob) => {
        if (controller.signal.aborted) return;
        const url = URL.createObjectURL(blob);
        urls.current.set(cacheKey, url);
        setAudio({ url, loading: false });
      },
      (failure: unknown) => {
        if (controller.signal.aborted) return;
        setAudio({ url: null, loading: false });
        setMessage(failure instanceof Error && failure.message ? failure.message : 'Não foi possível reproduzir este áudio. Tente carregar novamente.');
      },
    );
    return () => controller.abort();
  }, [ready, operationId, part, lessonId]);

  useEffect(() => {
    if (element.current) element.current.playbackRate = rate;
  }, [rate]);

  const save = () => {
    const media = element.current;
    if (!key || !media) return;
    lastSave.current = Date.now();
    saveAudioPosition(key, { part, seconds: media.currentTime, rate });
  };
  const goTo = (next: number, auto = false) => {
    element.current?.pause();
    pendingSeek.current = 0;
    autoPlay.current = auto;
    setMessage('');
    setPart(next);
  };
  const onMetadata = () => {
    const media = element.current;
    if (!media) return;
    media.playbackRate = rate;
    media.preservesPitch = true;
    const duration = Number.isFinite(media.duration) ? media.duration : 0;
    if (pendingSeek.current > 0) media.currentTime = Math.min(Math.max(0, pendingSeek.current), Math.max(0, duration - 1));
    pendingSeek.current = 0;
    if (autoPlay.current) {
      autoPlay.current = false;
      media.play().catch(() => setMessage('Toque em reproduzir para continuar a próxima parte.'));
    }
  };

  const shownError = error || (!ready && narration?.error?.message) || '';
  const title = chapters[part]?.title;
  return (
    <section className="narration" aria-label="Aula em áudio">
      <h3 className="narration__title">Aula com professor</h3>
      <p className="study-muted">Uma explicação para ouvir, com exemplos e recapitulação.</p>
      {!ready && (
        <div className="study-row">
          <button
            type="button"
            className="ov-button"
            disabled={checking || preparing || inProgress(narration) || narration?.enabled === false}
            onClick={() => void prepare()}
          >
            {(preparing || inProgress(narration)) && <span className="ov-spinner" aria-hidden="true" />}
            {prepareLabel({ checking, preparing, narration })}
          </button>
          {narration?.enabled === false && <span className="study-muted">A voz das aulas ainda não está disponível.</span>}
        </div>
      )}
      {inProgress(narration) && narration && (
        <p className="study-muted" role="status">
          {progressLine(narration)}
        </p>
      )}
      {connectionNote && <p className="study-warn">{connectionNote}</p>}
      {ready && (
        <div className="narration__player">
          <p className="study-mono">{`Parte ${part + 1} de ${chapters.length}`}</p>
          <div className="study-row">
            <label className="study-field">
              Parte da aula
              <select value={part} onChange={(event) => goTo(Number(event.target.value))}>
                {chapters.map((chapter, index) => (
                  <option key={index} value={index}>
                    {chapter.title || `Parte ${index + 1}`}
                  </option>
                ))}
              </select>
            </label>
            <label className="study-field">
              Velocidade da aula
              <select value={rate} onChange={(event) => setRate(Number(event.target.value))}>
                {RATES.map((value) => (
                  <option key={value} value={value}>{`${value}×`}</option>
                ))}
              </select>
            </label>
          </div>
          {audio.loading && <p className="study-muted" role="status">{`Carregando a parte ${part + 1}…`}</p>}
          <audio
            ref={element}
            className="narration__audio"
            controls
            preload="metadata"
            src={audio.url ?? undefined}
            aria-label={title ? `Reprodutor: ${title}` : 'Aula'}
            onLoadedMetadata={onMetadata}
            onTimeUpdate={() => Date.now() - lastSave.current >= SAVE_EVERY_MS && save()}
            onPause={save}
            onEnded={() => {
              save();
              if (part + 1 < chapters.length) goTo(part + 1, true);
            }}
            onError={() => audio.url && setMessage('Não foi possível reproduzir este áudio. Tente carregar novamente.')}
          />
          <div className="study-row">
            <button type="button" className="ov-button" disabled={part === 0} onClick={() => goTo(part - 1)}>
              Parte anterior
            </button>
            <button type="button" className="ov-button" disabled={part >= chapters.length - 1} onClick={() => goTo(part + 1)}>
              Próxima parte
            </button>
          </div>
          {message && <p className="study-warn">{message}</p>}
          <details className="narration__script">
            <summary>Ver roteiro falado</summary>
            {chapters.map((chapter, index) => (
              <div key={index}>
                <h4>{chapter.title}</h4>
                <p>{chapter.text}</p>
              </div>
            ))}
          </details>
        </div>
      )}
      {shownError && (
        <p className="study-strip" role="alert">
          {shownError}
        </p>
      )}
      {ready && (shownError || message) && (
        <button
          type="button"
          className="ov-button"
          onClick={() => {
            const cacheKey = `${operationId}/${part}`;
            const url = urls.current.get(cacheKey);
            if (url) URL.revokeObjectURL(url);
            urls.current.delete(cacheKey);
            setMessage('');
            reload();
          }}
        >
          Carregar novamente
        </button>
      )}
    </section>
  );
}
