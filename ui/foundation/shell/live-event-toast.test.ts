import { liveEventToast } from './live-event-toast';

const tracks = [{ id: 12, title: 'Cálculo' }];
const ev = (type: string, event: string, metadata: Record<string, unknown> = {}) => ({ event_type: type, event, metadata });

describe('live event toasts', () => {
  it.each([
    [ev('LEVEL', 'UP', { to_level: 7 }), 'Nível 7 alcançado.'],
    [ev('LEVEL', 'UP'), 'Você subiu de nível.'],
    [ev('RANK', 'UP', { to_rank: 'B' }), 'Você subiu para o rank B.'],
    [ev('RANK', 'UP', { rank: 'C' }), 'Você subiu para o rank C.'],
    [ev('RANK', 'UP'), 'Você subiu para o rank ?.'],
    [ev('CLASS', 'UP', { to_class: 'HUNTER_S' }), 'Nova classe: Mestre.'],
    [ev('CLASS', 'UP', { player_class: 'SHADOW_MONARCH' }), 'Nova classe: Monarca das Sombras.'],
    [ev('CLASS', 'UP', { to_class: 'PALADINO' }), 'Nova classe: PALADINO.'],
    [ev('CLASS', 'UP'), 'Nova classe: ?.'],
    [ev('STUDY', 'LEVEL_UP', { track_id: '12', to: 3, label: 'Intermediário' }), 'Cálculo subiu para o nível 3 (Intermediário).'],
    [ev('STUDY', 'LEVEL_UP', { track_id: 99 }), 'Uma trilha subiu para o nível ?.'],
    [ev('PENALTY', 'APPLIED'), 'Uma penalidade foi aplicada: a Jornada explica o motivo.'],
    [ev('QUEST', 'COMPLETED', { name: 'Ler 3 artigos' }), 'Meta concluída: Ler 3 artigos.'],
    [ev('QUEST', 'COMPLETED'), 'Meta concluída.'],
    [ev('CARD', 'MOVED'), null],
    [ev('SYNC', 'REQUIRED'), null],
  ])('%j', (event, text) => {
    expect(liveEventToast(event, tracks)).toBe(text);
  });
});
