import { cardDifficulty, cardDisplayName } from './card-name';

describe('card display name and difficulty', () => {
  it.each([
    ['(5) Escrever relatório [25 min]', 'Escrever relatório', 5],
    ['(12)Revisar PR [10 MIN]', 'Revisar PR', 12],
    ['Sem marcadores', 'Sem marcadores', null],
    ['  espaços  [5 Min]  ', 'espaços', null],
    ['Ler (3) capítulos', 'Ler (3) capítulos', null],
    ['Nota [min] sem número', 'Nota [min] sem número', null],
    ['', '', null],
  ])('%j shows as %j with difficulty %j', (name, display, difficulty) => {
    expect(cardDisplayName(name)).toBe(display);
    expect(cardDifficulty(name)).toBe(difficulty);
  });
});
