import type { ApiClient } from '../../foundation/api/client';
import type { Id, SourceAdded, SourcesAnswer, StudyTrack } from './study-records';
import { statusOf } from './study-rules';

export type PendingSource = { kind: 'file'; file: File } | { kind: 'url'; url: string };
export const pendingSourceName = (source: PendingSource) => (source.kind === 'file' ? source.file.name : source.url);

export interface TrackForm {
  title: string;
  topic: string;
  guidance: string;
  level: string;
  questions_per_lesson: string;
}

export type CreationApi = Pick<ApiClient, 'createStudyTrack' | 'addTrackSourceFile' | 'addTrackSourceUrl' | 'listTrackSources'>;

export interface CreationDeps {
  api: CreationApi;
  /** Starts the first lesson of the new track. */
  startLesson(trackId: Id): Promise<unknown>;
  onProgress(text: string): void;
  /** Aborted when the page goes away: the waiting stops, what was created stays. */
  signal: AbortSignal;
  sleep?(ms: number, signal: AbortSignal): Promise<void>;
  now?(): number;
}

export interface CreationResult {
  trackId: Id;
  failures: string[];
  sent: number;
  lessonError: string | null;
  /** True when the page went away before the flow ended. */
  cancelled: boolean;
}

export const INDEXING_DEADLINE_MS = 5 * 60_000;
const INDEXING_POLL_MS = 4000;
export const STILL_PROCESSING = 'As fontes ainda estão em processamento. Peça a primeira lição quando estiverem prontas.';
const INDEXING_FAILED = 'O motor de estudo não conseguiu indexar uma das fontes.';

const message = (error: unknown, fallback = 'Falha inesperada.') => (error instanceof Error && error.message ? error.message : fallback);

function abortableSleep(ms: number, signal: AbortSignal): Promise<void> {
  return new Promise((resolve) => {
    const timer = setTimeout(done, ms);
    function done() {
      clearTimeout(timer);
      signal.removeEventListener('abort', done);
      resolve();
    }
    signal.addEventListener('abort', done, { once: true });
  });
}

const blankAs = (value: string, fallback: number) => (value.trim() === '' ? fallback : Number(value));

/** Creates the track (a failure throws); the rest of the flow never undoes it. */
export async function createTrack(api: CreationApi, form: TrackForm): Promise<StudyTrack> {
  return api.createStudyTrack<StudyTrack>({
    title: form.title,
    topic: form.topic,
    guidance: form.guidance,
    level: blankAs(form.level, 1),
    questions_per_lesson: blankAs(form.questions_per_lesson, 4),
  });
}

/** Sends the sources, waits for their indexing and starts the first lesson of a created track. */
export async function prepareTrack(trackId: Id, sources: PendingSource[], deps: CreationDeps): Promise<CreationResult> {
  const { api, signal } = deps;
  const sleep = deps.sleep ?? abortableSleep;
  const now = deps.now ?? Date.now;
  const failures: string[] = [];
  const accepted: SourceAdded[] = [];
  const result = (lessonError: string | null): CreationResult => ({ trackId, failures, sent: sources.length, lessonError, cancelled: signal.aborted });

  // Uploads go on when the page is left: the person's material is not dropped halfway.
  for (const [index, source] of sources.entries()) {
    deps.onProgress(`enviando fonte ${index + 1}/${sources.length}…`);
    try {
      accepted.push(
        source.kind === 'file'
          ? await api.addTrackSourceFile<SourceAdded>(trackId, source.file)
          : await api.addTrackSourceUrl<SourceAdded>(trackId, source.url),
      );
    } catch (error) {
      failures.push(`${pendingSourceName(source)}: ${message(error)}`);
    }
  }

  let waitError: string | null = null;
  if (accepted.length > 0 && !signal.aborted) {
    const deadline = now() + INDEXING_DEADLINE_MS;
    const ids = accepted.map((answer) => answer.source_id);
    const byId = ids.every((id) => id !== undefined && id !== null);
    let done = accepted.every((answer) => statusOf(answer.status) === 'READY');
    while (!done) {
      if (now() >= deadline) {
        waitError = STILL_PROCESSING;
        break;
      }
      deps.onProgress('aguardando o processamento das fontes…');
      await sleep(INDEXING_POLL_MS, signal);
      if (signal.aborted) return result(null);
      let answer: SourcesAnswer;
      try {
        answer = await api.listTrackSources<SourcesAnswer>(trackId);
      } catch (error) {
        waitError = message(error);
        break;
      }
      if (answer.error) {
        waitError = answer.error;
        break;
      }
      const listed = Array.isArray(answer.sources) ? answer.sources : [];
      const watched = byId ? listed.filter((source) => ids.some((id) => String(id) === String(source.id))) : listed;
      const failed = watched.find((source) => /failed|error/i.test(source.status ?? ''));
      if (failed) {
        waitError = failed.error?.message || INDEXING_FAILED;
        break;
      }
      done = watched.length >= accepted.length && watched.every((source) => statusOf(source.status) === 'READY');
    }
  }

  if (waitError !== null) return result(waitError);
  if (signal.aborted) return result(null);
  deps.onProgress('criando a primeira lição…');
  try {
    await deps.startLesson(trackId);
    return result(null);
  } catch (error) {
    return result(message(error));
  }
}

/** The alerts that close the flow, in order. */
export function creationAlerts(result: Pick<CreationResult, 'failures' | 'sent' | 'lessonError'>): string[] {
  const alerts: string[] = [];
  if (result.failures.length > 0) {
    alerts.push(
      `Trilha criada, mas ${result.failures.length} de ${result.sent} fonte(s) falharam:\n\n${result.failures.join('\n')}\n\nVocê pode reenviá-las pelo painel Fontes da trilha.`,
    );
  }
  if (result.lessonError) alerts.push(`Trilha criada, mas a primeira lição não ficou pronta: ${result.lessonError}`);
  return alerts;
}
