import { fireEvent, render, screen } from '@testing-library/react';
import { LessonRoom, type LessonRoomProps } from './lesson-room';
import type { StudyLesson } from '../tracks/study-records';
import { DRAFT_KEY } from './lesson-storage';

const service = vi.hoisted(() => ({
  answerStudyLesson: vi.fn(),
  getStudyNarration: vi.fn(async () => ({ status: null, enabled: true })),
  listStudyDoubts: vi.fn(async () => []),
  listTrackSources: vi.fn(async () => ({ sources: [] })),
  getStudyKnowledgeAll: vi.fn(async () => ({ concepts: [] })),
}));
vi.mock('../../foundation/api/client', () => ({ api: service }));

const slow = { timeout: 5000 };
const lesson: StudyLesson = {
  id: 'l1',
  title: 'Funções',
  level: 3,
  lesson_date: '2026-12-14',
  content_md: 'Texto.',
  questions: [
    { prompt: 'Primeira?', options: ['a', 'b', 'c', 'd', 'e'] },
    { prompt: 'Anulada?', options: ['a', 'b'], disputed: true },
  ],
};

function room(overrides: Partial<LessonRoomProps> = {}) {
  const props: LessonRoomProps = {
    track: { id: 't1', title: 'Álgebra', level: 3, lessons_generated: 2, lessons_answered: 1 },
    tracks: [],
    labels: { 3: 'Rank D' },
    userId: 'u1',
    stage: 'responder',
    pending: lesson,
    reopened: null,
    lessonNumber: 2,
    lessons: [],
    concepts: [],
    lessonBusy: false,
    refresh: { afterChange: vi.fn(async () => []), lessons: vi.fn(async () => null), nextLesson: vi.fn(async () => undefined) },
    onStage: vi.fn(),
    onReopened: vi.fn(),
    onLessonChanged: vi.fn(),
    onRequestLesson: vi.fn(),
    onClose: vi.fn(),
    ...overrides,
  };
  return { props, ...render(<LessonRoom {...props} />) };
}

beforeEach(() => {
  vi.clearAllMocks();
  localStorage.clear();
});

describe('lesson room', () => {
  it('submits a disputed, unanswered question as −1; a failure keeps the answers and the draft', async () => {
    service.answerStudyLesson.mockRejectedValueOnce(new Error('')).mockResolvedValueOnce({ score: { correct: 1, total: 1 }, outcome: 'LEVEL_UP', level_before: 3, level_after: 4 });
    const { props } = room();
    expect(screen.getByText('QUESTÃO 1 DE 2')).toBeTruthy();
    expect(screen.getByRole('button', { name: /^5/ })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: /^B/ }));
    expect(JSON.parse(localStorage.getItem(DRAFT_KEY)!)).toEqual({ l1: { 0: 1 } });
    fireEvent.click(screen.getByRole('button', { name: /Próxima/ }));
    expect(screen.getByText('Questão removida após revisão. Ela não conta como erro. Continue com as demais.')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Corrigir respostas' }));
    expect((await screen.findByRole('alert', {}, slow)).textContent).toBe('Falha ao enviar as respostas.');
    expect(service.answerStudyLesson).toHaveBeenLastCalledWith('l1', [1, -1], expect.any(Number));
    expect(localStorage.getItem(DRAFT_KEY)).not.toBeNull();

    fireEvent.click(screen.getByRole('button', { name: 'Corrigir respostas' }));
    await vi.waitFor(() => expect(props.onStage).toHaveBeenCalledWith('resultado'), slow);
    expect(localStorage.getItem(DRAFT_KEY)).toBeNull();
    expect(props.refresh.afterChange).toHaveBeenCalled();
  });

  it('rebuilds a reopened lesson without a score as 0/0 and counts no study time for it', async () => {
    vi.useFakeTimers({ toFake: ['setInterval', 'Date'] });
    try {
      room({ stage: 'resultado', reopened: { ...lesson, answered_at: '2026-12-13T10:00:00Z', questions: [] }, pending: null });
      expect(screen.getByText('0/0')).toBeTruthy();
      expect(screen.getByText('0% de acerto')).toBeTruthy();
      expect(screen.getByText('Nível 3/10: Rank D. 80% sobe o nível.')).toBeTruthy();
      vi.advanceTimersByTime(20_000);
      expect(Object.keys(localStorage).filter((key) => key.startsWith('study_active_seconds'))).toEqual([]);
    } finally {
      vi.useRealTimers();
    }
  });

  it('keeps Escape inside the room, so the shell does not take it as going back', () => {
    room({ stage: 'ler' });
    const escape = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    window.dispatchEvent(escape);
    expect(escape.defaultPrevented).toBe(true);
  });
});
