import { eventText, foldPoints, normalise, toFeedItem, type ActivityEvent } from './feed-items';

const at = (seconds: number) => new Date(Date.UTC(2026, 2, 10, 12, 0, seconds)).toISOString();
const card = (id: string, title: string, seconds: number, event = 'COMPLETED'): ActivityEvent => ({
  id, created_at: at(seconds), event_type: 'CARD', event, metadata: { title },
});
const points = (id: string, amount: number, detail: string, seconds: number): ActivityEvent => ({
  id, created_at: at(seconds), event_type: 'EXP', event: 'GAINED', metadata: { amount, source: 'CARD_COMPLETED', source_detail: detail },
});
const fold = (events: ActivityEvent[]) => foldPoints(events.map(toFeedItem)).map((item) => [item.text, item.amount]);

describe('folding points into the action that earned them', () => {
  it.each<[string, ActivityEvent[], [string, number | null][]]>([
    ['one minute apart', [points('e', 13, 'Relatório', 60), card('c', 'Relatório', 0)], [['Tarefa concluída: “Relatório”', 13]]],
    ['three minutes apart', [points('e', 13, 'Relatório', 180), card('c', 'Relatório', 0)], [['Relatório', 13], ['Tarefa concluída: “Relatório”', null]]],
    ['names compared without accents, case or punctuation', [points('e', 20, 'revisar: o RELATORIO.', 30), card('c', 'Revisar o relatório', 0)], [['Tarefa concluída: “Revisar o relatório”', 20]]],
    ['a name the points do not mention', [points('e', 5, 'Outra coisa', 10), card('c', 'Relatório', 0)], [['Outra coisa', 5], ['Tarefa concluída: “Relatório”', null]]],
    [
      'an action listed before its points is never listed twice',
      [card('c', 'Relatório', 0), points('e', 13, 'Relatório', 30)],
      [['Tarefa concluída: “Relatório”', null], ['Relatório', 13]],
    ],
    [
      'points join another action not yet listed',
      [card('c1', 'Relatório', 0), points('e', 13, 'Relatório', 30), card('c2', 'Relatório', 40, 'CREATED')],
      [['Tarefa concluída: “Relatório”', null], ['Tarefa criada: “Relatório”', 13]],
    ],
    [
      'each action takes the points of one award only',
      [points('e1', 10, 'Relatório', 30), points('e2', 20, 'Relatório', 31), card('c', 'Relatório', 0)],
      [['Tarefa concluída: “Relatório”', 10], ['Relatório', 20]],
    ],
    ['an action without a name', [points('e', 13, 'Pontos', 10), { id: 's', created_at: at(0), event_type: 'SPRINT', event: 'FINALIZED', metadata: {} }], [['Pontos', 13], ['Sprint finalizada', null]]],
  ])('%s', (_case, events, expected) => {
    expect(fold(events)).toEqual(expected);
  });

  it('normalises texts for comparing', () => {
    expect(normalise('  “Ação”:  de   \'Revisão\'. ')).toBe('acao de revisao');
  });
});

describe('event texts', () => {
  it.each<[ActivityEvent, string]>([
    [{ event_type: 'CARD', event: 'COMPLETED', metadata: { card_name: 'Ler' } }, 'Tarefa concluída: “Ler”'],
    [{ event_type: 'CARD', event: 'COMPLETED', metadata: {} }, 'Tarefa concluída'],
    [{ event_type: 'CARD', event: 'MOVED', metadata: { title: 'Ler', to_list: 'Doing' } }, 'Tarefa movida: “Ler” para Doing'],
    [{ event_type: 'CARD', event: 'BULK_UPDATED', metadata: { updated: 4 } }, '4 tarefas alteradas de uma vez'],
    [{ event_type: 'CARD', event: 'BULK_UPDATED', metadata: {} }, 'Várias tarefas alteradas de uma vez'],
    [{ event_type: 'POMODORO', event: 'COMPLETED', metadata: { name: 'Ler' } }, 'Sessão de foco de ? min “Ler”'],
    [{ event_type: 'POMODORO', event: 'STARTED', metadata: {} }, 'Sessão de foco iniciada'],
    [{ event_type: 'MEETING', event: 'CARDS_CREATED', metadata: {} }, 'tarefas criadas a partir de reuniões'],
    [{ event_type: 'STUDY', event: 'LESSON_ANSWERED', metadata: { correct: 0, total: 5 } }, 'Lição respondida: 0 de 5'],
    [{ event_type: 'STUDY', event: 'LESSON_ANSWERED', metadata: { correct: 3 } }, 'Lição respondida'],
    [{ event_type: 'STUDY', event: 'LEVEL_UP', metadata: { to: 3, label: 'Intermediário' } }, 'Trilha subiu para o nível 3 (Intermediário)'],
    [{ event_type: 'STUDY', event: 'TRACK_CREATED', metadata: { track_title: 'Álgebra' } }, 'Trilha criada: “Álgebra”'],
    [{ event_type: 'EXP', event: 'GAINED', metadata: { source: 'DESAFIO' } }, 'DESAFIO'],
    [{ event_type: 'EXP', event: 'GAINED', metadata: {} }, 'Pontos'],
    [{ event_type: 'LEVEL', event: 'UP', metadata: {} }, 'Nível ? alcançado'],
    [{ event_type: 'QUEST', event: 'RECURRING_CREATED', metadata: { quest_title: 'Ler' } }, 'Rotina criada: “Ler”'],
    [{ event_type: 'STAMINA', event: 'SPENT', metadata: {} }, 'STAMINA · SPENT'],
    [{ event_type: null, event: 'X', metadata: null }, '? · X'],
  ])('%j reads %s', (event, text) => {
    expect(eventText(event)).toBe(text);
  });

  it('builds an id without one, and an amount only for points', () => {
    const item = toFeedItem({ created_at: at(0), event_type: 'CARD', event: 'CREATED', metadata: { amount: 5, title: 'Ler' } });
    expect(item).toMatchObject({ id: `${at(0)}-CARD-CREATED`, name: 'Ler', amount: null });
    expect(toFeedItem({ id: 7, event_type: 'EXP', event: 'GAINED', metadata: { amount: -4 } })).toMatchObject({ id: '7', amount: -4 });
    expect(toFeedItem({ id: 8, event_type: 'EXP', event: 'GAINED', metadata: { amount: '4' } }).amount).toBeNull();
  });
});
