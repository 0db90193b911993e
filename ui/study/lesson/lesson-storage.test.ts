import { describe, expect, it } from 'vitest';
import {
  addActiveSeconds,
  audioKey,
  DRAFT_DATES_KEY,
  DRAFT_KEY,
  DRAFT_MAX_AGE_MS,
  loadAudioPosition,
  loadDraft,
  loadReading,
  pruneDrafts,
  readActiveSeconds,
  saveDraft,
  zoomStep,
} from './lesson-storage';

function memoryStorage(initial: Record<string, string> = {}) {
  const map = new Map(Object.entries(initial));
  return {
    getItem: (key: string) => map.get(key) ?? null,
    setItem: (key: string, value: string) => void map.set(key, value),
    removeItem: (key: string) => void map.delete(key),
    key: (index: number) => [...map.keys()][index] ?? null,
    get length() {
      return map.size;
    },
    map,
  };
}

describe('lesson drafts', () => {
  it('keeps one entry per lesson, removes it when emptied, and reads only whole options', () => {
    const storage = memoryStorage();
    saveDraft('l1', { 0: 2, 3: 1 }, 1000, storage);
    saveDraft('l2', { 1: 0 }, 1000, storage);
    expect(loadDraft('l1', storage)).toEqual({ 0: 2, 3: 1 });
    saveDraft('l1', {}, 1000, storage);
    expect(JSON.parse(storage.map.get(DRAFT_KEY)!)).toEqual({ l2: { 1: 0 } });
    storage.map.set(DRAFT_KEY, JSON.stringify({ l3: { 0: 'x', 1: 2.5, 2: 1 } }));
    expect(loadDraft('l3', storage)).toEqual({ 2: 1 });
    storage.map.set(DRAFT_KEY, '{broken');
    expect(loadDraft('l3', storage)).toEqual({});
  });

  it('drops drafts of answered lessons and drafts left alone past the limit', () => {
    const storage = memoryStorage({ [DRAFT_KEY]: JSON.stringify({ old: { 0: 1 } }) });
    const day0 = 1_000_000;
    saveDraft('a', { 0: 1 }, day0, storage);
    saveDraft('b', { 0: 1 }, day0 + DRAFT_MAX_AGE_MS / 2, storage);
    pruneDrafts(['b'], day0 + DRAFT_MAX_AGE_MS + 1, storage);
    expect(storage.map.get(DRAFT_KEY)).toBeUndefined();
    expect(storage.map.get(DRAFT_DATES_KEY)).toBeUndefined();
    saveDraft('c', { 1: 3 }, day0, storage);
    pruneDrafts([], day0 + 1, storage);
    expect(loadDraft('c', storage)).toEqual({ 1: 3 });
  });
});

describe('active study time', () => {
  it('adds up to twelve hours and reads a missing or unreadable value as 0', () => {
    const storage = memoryStorage({ 'study_active_seconds_v1:bad': 'abc', 'study_active_seconds_v1:big': '99999' });
    expect([readActiveSeconds('none', storage), readActiveSeconds('bad', storage), readActiveSeconds('big', storage)]).toEqual([0, 0, 43_200]);
    addActiveSeconds('l1', 4.5, storage);
    addActiveSeconds('l1', 5, storage);
    expect(readActiveSeconds('l1', storage)).toBe(9.5);
    addActiveSeconds('l1', 50_000, storage);
    expect(storage.map.get('study_active_seconds_v1:l1')).toBe('43200');
  });
});

describe('reading and listening preferences', () => {
  it('start from the defaults, overlaid with what was stored', () => {
    expect(loadReading(memoryStorage())).toEqual({ zoom: 1.15, serif: true, sepia: false });
    expect(loadReading(memoryStorage({ 'estudo-leitura': '{"sepia":true,"zoom":"x"}' }))).toEqual({ zoom: 1.15, serif: true, sepia: true });
    expect(loadReading(memoryStorage({ 'estudo-leitura': 'nope' }))).toEqual({ zoom: 1.15, serif: true, sepia: false });
    expect([zoomStep(1.15, 1), zoomStep(1.45, 1), zoomStep(0.95, -1), zoomStep(1.15, -1)]).toEqual([1.25, 1.5, 0.9, 1.05]);
  });

  it.each([
    [{ part: 1, seconds: 12.5, rate: 1.5 }, 3, { part: 1, seconds: 12.5, rate: 1.5 }],
    [{ part: 1, seconds: 12.5, rate: 3 }, 3, { part: 1, seconds: 12.5, rate: undefined }],
    [{ part: 3, seconds: 1, rate: 1 }, 3, null],
    [{ part: 1.5, seconds: 1 }, 3, null],
    [{ part: 0 }, 3, { part: 0, seconds: 0, rate: undefined }],
  ])('a saved narration place %j with %i parts reads as %j', (stored, chapters, expected) => {
    const key = audioKey('u', 'l', 'op');
    expect(key).toBe('qz:lesson-audio:u:l:op');
    expect(loadAudioPosition(key, chapters, memoryStorage({ [key]: JSON.stringify(stored) }))).toEqual(expected);
  });
});
