import { documentTitle, keyHint, placeEyebrow, placeLabel } from './place-label';
import { resolveRoute } from './routes';
import { buildShelfMap, EMPTY_STUDY, type ShelfAccess } from './shelf-map';

const FULL: ShelfAccess = { modules: { known: true, study: true, projects: true }, isAdmin: false };
const ONLY_BOARD: ShelfAccess = { modules: { known: true, study: false, projects: false }, isAdmin: false };
const study = { loaded: true, dueToday: 0, tracks: [{ id: 't1', title: 'Cálculo', status: 'ACTIVE' }] };

describe('place labels', () => {
  it.each([
    ['game', FULL, 'Núcleo', '', 'Setas ← ↑ → ↓ entram nos corredores · 0–6 saltam · ⌘K fala com o assistente'],
    ['board', FULL, 'Trabalho: Quadro (1 de 2)', 'TRABALHO · ESTANTE 1 DE 2 · À DIREITA', 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo'],
    ['board', ONLY_BOARD, 'Trabalho: Quadro', 'TRABALHO · À DIREITA', 'Esc volta ao Núcleo · ⌘K fala com o assistente'],
    ['architect', FULL, 'Assistente: Conversa', 'ASSISTENTE · À FRENTE', 'Esc volta ao Núcleo · ⌘K fala com o assistente'],
    ['wishes', FULL, 'Objetivos: Objetivos (1 de 2)', 'OBJETIVOS · ESTANTE 1 DE 2 · ACIMA', 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo'],
    ['integrations', FULL, 'Você: Integrações (4 de 4)', 'VOCÊ · ESTANTE 4 DE 4 · ATRÁS DE VOCÊ', 'Role além do fim ou PageUp/PageDown para atravessar as estantes · Esc volta ao Núcleo'],
    // The lesson room keeps Escape inside: its hint promises nothing.
    ['study/t1/licao', FULL, 'Estudo: Cálculo (3 de 3), Lição', 'ESTUDO › CÁLCULO · ATRÁS DA ESTANTE', ''],
    ['papers/9', FULL, 'Acervo: Papers (2 de 2), Leitura', 'ACERVO › PAPERS · ATRÁS DA ESTANTE', 'Esc volta à estante'],
  ])('%s', (route, access, label, eyebrow, hint) => {
    const map = buildShelfMap(access, route.startsWith('study') ? study : EMPTY_STUDY, route);
    const place = resolveRoute(route, map);
    expect(placeLabel(place, map)).toBe(label);
    expect(documentTitle(place, map)).toBe(`${label}: orvel`);
    expect(placeEyebrow(place, map)).toBe(eyebrow);
    expect(keyHint(place, map, 'MacIntel')).toBe(hint);
  });

  it.each([
    ['Linux x86_64', 'Esc volta ao Núcleo · Ctrl+K fala com o assistente'],
    ['Win32', 'Esc volta ao Núcleo · Ctrl+K fala com o assistente'],
    ['MacIntel', 'Esc volta ao Núcleo · ⌘K fala com o assistente'],
  ])('names the assistant keys as %s has them', (platform, hint) => {
    const map = buildShelfMap(ONLY_BOARD, EMPTY_STUDY, 'board');
    expect(keyHint(resolveRoute('board', map), map, platform)).toBe(hint);
  });

  it('names a corridor alone when its only shelf carries the corridor name', () => {
    const map = { ...buildShelfMap(FULL, EMPTY_STUDY, ''), objetivos: [{ key: 'wishes', arm: 'objetivos' as const, title: 'Objetivos', hint: '' }] };
    expect(placeLabel(resolveRoute('wishes', map), map)).toBe('Objetivos');
  });
});
