import { challengeText, classLabel, endText, levelLine, penaltyLabel, penaltyReason, streakText, survivalText } from './sheet-texts';

const now = Date.UTC(2026, 2, 10, 12);
const inHours = (hours: number) => new Date(now + hours * 3_600_000).toISOString();

describe('journey sheet texts', () => {
  it.each([
    [inHours(30), 'termina em 1d'],
    [inHours(40), 'termina em 2d'],
    [inHours(23.4), 'termina em 23h'],
    [inHours(23.6), 'termina em 1d'],
    [inHours(0.4), 'termina agora'],
    [inHours(-5), 'termina agora'],
    [null, null],
  ])('a penalty ending at %s reads %s', (expires, text) => {
    expect(endText(expires, now)).toBe(text);
  });

  it('names penalties and says what they do', () => {
    expect([penaltyLabel('INACTIVITY'), penaltyLabel('OVERDUE'), penaltyLabel('OTHER')]).toEqual(['Dia sem atividade', 'Tarefa vencida', 'OTHER']);
    expect(penaltyReason({ id: 'p', triggered_by: '', effects: { pontos: '-10%', energia: -20 } })).toBe(
      'Um dia passou sem a atividade mínima. Efeito: pontos -10%, energia -20.',
    );
    expect(penaltyReason({ id: 'p', triggered_by: 'Ontem.', effects: {} })).toBe('Ontem.');
  });

  it('counts days, tasks, points and the challenge', () => {
    expect([streakText(1), streakText(0), streakText(undefined), streakText(5)]).toEqual(['1 dia', '0 dias', '0 dias', '5 dias']);
    expect([survivalText(1), survivalText(3)]).toEqual(['Hoje está garantido: 1 tarefa concluída.', 'Hoje está garantido: 3 tarefas concluídas.']);
    expect(levelLine({ level: 3, exp: 50, exp_to_next: 300 })).toBe('50 de 300 pontos · faltam 250 para o nível 4.');
    expect(levelLine({})).toBe('0 de — pontos · faltam — para o nível 1.');
    expect([classLabel('SHADOW_MONARCH'), classLabel('NOPE'), classLabel(null), classLabel('constructor'), classLabel('toString'), classLabel('__proto__')]).toEqual([
      'Monarca das Sombras', 'Aspirante', 'Aspirante', 'Aspirante', 'Aspirante', 'Aspirante',
    ]);
    expect([challengeText(true, true), challengeText(true, false), challengeText(false, false, 1, 3)]).toEqual([
      'Cumprido e creditado.', 'Cumprido: os pontos entram agora.', '1 de 3.',
    ]);
  });
});
