import type { PageKey } from '../foundation/shell/composition';
import { FULL_ACCESS, pageContextAt } from '../foundation/shell/testing/page-context-at';
import { PAGE_REGISTRY } from './page-registry';
import registrySource from './page-registry.ts?raw';

function given(route: string) {
  const context = pageContextAt(route);
  return { context, props: PAGE_REGISTRY[context.target.key as PageKey].given?.(context, FULL_ACCESS) ?? {} };
}

describe('page registry', () => {
  it.each([
    ['study', { shelf: 'overview' }],
    ['study/revisao', { shelf: 'revisao' }],
    ['study/t1', { shelf: 'track', trackId: 't1', room: null }],
    ['study/t1/licao', { shelf: 'track', trackId: 't1', room: 'licao' }],
  ])('gives the study page the view of %s', (route, view) => {
    expect(given(route).props.view).toEqual(view);
  });

  it.each([
    ['papers', null],
    ['papers/42', '42'],
  ])('gives the papers page the paper of %s', (route, paperId) => {
    expect(given(route).props.view).toEqual({ paperId });
  });

  it.each([
    ['routines', 'recurring'],
    ['routines/ativas', 'active'],
  ])('opens the routines quest log of %s on the %s tab', (route, tab) => {
    expect(given(route).props.questTab).toBe(tab);
  });

  it('asks the assistant with the board and project defaults', () => {
    const board = given('board');
    (board.props.onFinalizeSprint as () => void)();
    expect(board.context.askAssistant).toHaveBeenCalledWith(expect.objectContaining({ title: 'Finalizar sprint' }));
    const projects = given('projects');
    (projects.props.onAskAssistant as (r?: object) => void)({});
    expect(projects.context.askAssistant).toHaveBeenCalledWith({
      title: 'Planejar projeto',
      message: 'Ajude-me a organizar este projeto em próximas ações objetivas.',
    });
  });

  it('registers every page module a feature folder holds', () => {
    const pageModules = Object.keys(import.meta.glob('../{game,study,work}/*/*-page.tsx')).map((path) => path.replace(/\.tsx$/, ''));
    expect(pageModules.length).toBeGreaterThan(0);
    expect(pageModules.filter((module) => !registrySource.includes(`import('${module}')`))).toEqual([]);
  });
});
