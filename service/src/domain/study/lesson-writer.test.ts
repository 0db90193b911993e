import { describe, expect, it } from 'vitest';
import { keyTerms, writeLesson } from './lesson-writer';

describe('the lesson writer', () => {
  it('takes no idea of the material from the addresses it came from', () => {
    expect(keyTerms('https://pt.wikipedia.org/wiki/Matriz_(matemática) matriz matriz www.exemplo.com.br/vetores vetores', 5)).toEqual(['matriz', 'vetores']);
    const lesson = writeLesson({
      trackTitle: 'Álgebra linear',
      topic: 'Vetores, matrizes e transformações',
      guidance: '',
      level: 3,
      ordinal: 5,
      questionCount: 4,
      sources: [{ title: 'https://pt.wikipedia.org/wiki/Matriz_(matemática)', text: 'Uma matriz organiza números em linhas e colunas.' }],
    });
    expect(lesson.title).not.toMatch(/https|wikipedia/i);
    expect(lesson.concepts.join(' ')).not.toMatch(/https|wikipedia|matem[aá]tica\)/i);
    expect(lesson.content_md).toContain('*https://pt.wikipedia.org/wiki/Matriz_(matemática)*');
  });
});
