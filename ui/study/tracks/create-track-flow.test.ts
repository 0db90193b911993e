import { describe, expect, it, vi } from 'vitest';
import { ApiError } from '../../foundation/api/client';
import { creationAlerts, INDEXING_DEADLINE_MS, prepareTrack, STILL_PROCESSING, type PendingSource } from './create-track-flow';

const file = (name: string) => ({ kind: 'file' as const, file: new File(['x'], name) });

function fakeApi(statuses: () => string[]) {
  return {
    createStudyTrack: vi.fn(),
    addTrackSourceFile: vi.fn(async (_track: unknown, blob: File) => {
      if (blob.name === 'ruim.pdf') throw new ApiError('Arquivo grande demais.', 413);
      return { source_id: 's1', status: 'PROCESSING', title: blob.name };
    }),
    addTrackSourceUrl: vi.fn(async () => ({ source_id: 's1', status: 'PROCESSING', title: 'u' })),
    listTrackSources: vi.fn(async () => ({ sources: statuses().map((status, index) => ({ id: `s${index + 1}`, title: 'x', status })) })),
  };
}

function run(sources: PendingSource[], api: ReturnType<typeof fakeApi>, options: { abortAfterSleeps?: number; clockStep?: number } = {}) {
  const controller = new AbortController();
  let clock = 0;
  let sleeps = 0;
  const progress: string[] = [];
  const startLesson = vi.fn(async () => undefined);
  const done = prepareTrack('t1', sources, {
    api: api as never,
    startLesson,
    onProgress: (text) => progress.push(text),
    signal: controller.signal,
    sleep: async (ms) => {
      clock += options.clockStep ?? ms;
      sleeps += 1;
      if (sleeps === options.abortAfterSleeps) controller.abort();
    },
    now: () => clock,
  });
  return { done, progress, startLesson };
}

describe('preparing a created track', () => {
  it('goes on past a failed upload, waits for the good source and starts the first lesson', async () => {
    let polls = 0;
    const api = fakeApi(() => (++polls < 2 ? ['PROCESSING'] : ['ready']));
    const { done, progress, startLesson } = run([file('boa.txt'), file('ruim.pdf')], api);
    const result = await done;
    expect(progress).toEqual(['enviando fonte 1/2…', 'enviando fonte 2/2…', 'aguardando o processamento das fontes…', 'aguardando o processamento das fontes…', 'criando a primeira lição…']);
    expect(startLesson).toHaveBeenCalledWith('t1');
    expect(creationAlerts(result)).toEqual([
      'Trilha criada, mas 1 de 2 fonte(s) falharam:\n\nruim.pdf: Arquivo grande demais.\n\nVocê pode reenviá-las pelo painel Fontes da trilha.',
    ]);
  });

  it('gives up after five minutes of processing without starting a lesson', async () => {
    const api = fakeApi(() => ['PROCESSING']);
    const { done, startLesson } = run([file('boa.txt')], api, { clockStep: INDEXING_DEADLINE_MS / 3 });
    const result = await done;
    expect(result.lessonError).toBe(STILL_PROCESSING);
    expect(startLesson).not.toHaveBeenCalled();
    expect(creationAlerts(result)).toEqual([`Trilha criada, mas a primeira lição não ficou pronta: ${STILL_PROCESSING}`]);
  });

  it('stops on a source the engine could not index', async () => {
    const api = fakeApi(() => ['ERROR']);
    const { done, startLesson } = run([{ kind: 'url', url: 'https://example.org' }], api);
    expect((await done).lessonError).toBe('O motor de estudo não conseguiu indexar uma das fontes.');
    expect(startLesson).not.toHaveBeenCalled();
  });

  it('stops waiting when the page goes away, starting nothing', async () => {
    const api = fakeApi(() => ['PROCESSING']);
    const { done, startLesson } = run([file('boa.txt')], api, { abortAfterSleeps: 1 });
    expect(await done).toMatchObject({ cancelled: true, lessonError: null });
    expect(api.listTrackSources).not.toHaveBeenCalled();
    expect(startLesson).not.toHaveBeenCalled();
  });
});
