import { describe, expect, it } from 'vitest';
import { bannerLines, isOverdue, lessonNumber, levelLabel, pollDelaySeconds, saoPauloDay, sourceIcon, studyDuration, trackCardLine, waitingLessons, DEFAULT_LEVEL_LABELS } from './study-rules';
import type { GenerationOperation, StudyTrack } from './study-records';

const track = (fields: Partial<StudyTrack>): StudyTrack => ({ id: 't1', title: 'T', level: 2, ...fields });

describe('the São Paulo day', () => {
  it.each([
    ['late evening in São Paulo is still that day there', '2026-03-11T02:30:00Z', '2026-03-10'],
    ['just after midnight there', '2026-03-11T03:05:00Z', '2026-03-11'],
    ['a UTC midnight is the evening before', '2026-01-01T00:00:00Z', '2025-12-31'],
  ])('%s', (_case, instant, day) => {
    expect(saoPauloDay(new Date(instant))).toBe(day);
  });

  it.each([
    ['yesterday', '2026-03-09', true],
    ['today', '2026-03-10', false],
    ['tomorrow (a lesson written ahead)', '2026-03-11', false],
    ['no date', undefined, false],
  ])('a lesson dated %s is overdue: %s', (_case, lesson_date, overdue) => {
    expect(isOverdue({ id: 1, title: 'L', level: 1, lesson_date }, new Date('2026-03-11T02:30:00Z'))).toBe(overdue);
  });
});

describe('poll delays', () => {
  it.each([
    [0, 2],
    [1, 2],
    [undefined, 2],
    [null, 2],
    [10, 10],
  ])('poll_after_seconds %s waits %s s', (hint, seconds) => {
    expect(pollDelaySeconds({ poll_after_seconds: hint })).toBe(seconds);
  });
});

describe('track figures', () => {
  it.each([
    [{ lessons_generated: 3, lessons_answered: 5 }, 0],
    [{ lessons_generated: 5, lessons_answered: 3 }, 2],
    [{}, 0],
  ])('waiting lessons of %o: %s', (fields, waiting) => {
    expect(waitingLessons(track(fields))).toBe(waiting);
  });

  it('numbers a lesson from the newest one written back', () => {
    const lessons = [{ id: 3, title: 'c', level: 1, lesson_date: '2026-03-12' }, { id: 2, title: 'b', level: 1, lesson_date: '2026-03-11' }, { id: 1, title: 'a', level: 1 }];
    expect(lessonNumber(lessons[1], track({ lessons_generated: 5 }), lessons)).toBe(4);
    expect(lessonNumber(lessons[2], track({ lessons_generated: 1 }), lessons)).toBe(1);
    expect(lessonNumber(lessons[0], track({}), lessons)).toBeNull();
  });

  it.each([
    [undefined, ''],
    [20, '1min'],
    [150, '3min'],
    [3600, '1h 0min'],
    [5430, '1h 31min'],
  ])('%s seconds of study read "%s"', (seconds, text) => {
    expect(studyDuration(seconds)).toBe(text);
  });

  it('writes the card line with and without history and a streak', () => {
    expect(trackCardLine(track({ lessons_answered: 4, total_questions: 16, accuracy: 0.8125, streak_days: 3 }), 'Rank E+')).toBe(
      'nv 2/10 · Rank E+ · 4 lições · 81% de acerto · 3d seguidos',
    );
    expect(trackCardLine(track({ streak_days: 1 }), 'Rank E+')).toBe('nv 2/10 · Rank E+ · 0 lições · sem histórico');
  });

  it('finds a level label by number, then by its text, else "?"', () => {
    expect(levelLabel(DEFAULT_LEVEL_LABELS, 10)).toBe('Rank S');
    expect(levelLabel({ '3': 'Três' }, 3)).toBe('Três');
    expect(levelLabel(DEFAULT_LEVEL_LABELS, 11)).toBe('?');
  });

  it.each([
    ['Apostila.PDF', 'document'],
    ['https://youtu.be/x', 'video'],
    ['quadro.png', 'pen'],
    ['Anotação 3', 'pen'],
    ['notas.txt', 'file'],
  ])('%s gets the %s icon', (title, icon) => {
    expect(sourceIcon(title)).toBe(icon);
  });
});

describe('the generation banner', () => {
  const op = (fields: Partial<GenerationOperation>): GenerationOperation => ({ operation_id: 'o', track_id: 't', kind: 'GENERATE_LESSON', status: 'RUNNING', ...fields });
  it.each([
    [op({ status: 'FAILED', error: { message: 'fora do ar' } }), false, 'A lição ainda não ficou pronta', 'fora do ar'],
    [op({ status: 'FAILED' }), false, 'A lição ainda não ficou pronta', 'Não foi possível concluir a preparação. Tente novamente.'],
    [null, true, 'Solicitando a próxima lição', 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.'],
    [op({ status: 'QUEUED' }), false, 'Aguardando o início da preparação', 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.'],
    [op({ progress: { stage: 'VERIFYING' } }), false, 'Conferindo as questões', 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.'],
    [op({ progress: { stage: 'NEW' } }), false, 'Preparando a próxima lição', 'Você pode sair desta tela. A lição aparecerá aqui quando estiver pronta.'],
    [op({ status: 'SUCCEEDED' }), false, 'Preparando a próxima lição', 'O andamento será atualizado assim que a conexão voltar.'],
  ])('%o (starting: %s) reads "%s" / "%s"', (operation, starting, first, second) => {
    expect(bannerLines(operation, starting)).toEqual([first, second]);
  });
});
