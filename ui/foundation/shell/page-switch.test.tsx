import { render, screen } from '@testing-library/react';
import { ModuleGate } from './module-gate';
import type { PageContext } from './page-context';
import { PAGE_REGISTRY } from './page-registry';
import { pageInstanceKey } from './page-switch';
import { resolveRoute } from './routes';
import { buildShelfMap } from './shelf-map';
import { MODULE_ERROR, type AccountAccess } from './use-account-access';

const ACCESS: AccountAccess = {
  modules: { known: true, study: true, projects: true },
  moduleError: null,
  isAdmin: false,
  adminKnown: true,
};
const study = { loaded: true, dueToday: 0, tracks: [{ id: 't1', title: 'Cálculo', status: 'ACTIVE' }] };

function contextAt(route: string) {
  const map = buildShelfMap(ACCESS, study, route);
  const context: PageContext = {
    go: vi.fn(),
    ask: vi.fn(),
    askAssistant: vi.fn(),
    target: resolveRoute(route, map),
    study,
    refreshStudy: vi.fn(),
    request: null,
    consumeRequest: vi.fn(),
    compact: false,
  };
  return context;
}

const given = (route: string) => {
  const context = contextAt(route);
  return { context, props: PAGE_REGISTRY[context.target.key as keyof typeof PAGE_REGISTRY].given?.(context, ACCESS) ?? {} };
};

describe('page switch', () => {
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

  it.each([
    ['study', 'study/t1/licao', 'study'],
    ['papers', 'papers/9', 'papers'],
    ['board', 'projects', null],
  ])('keeps one page instance from %s to %s only within study and papers', (from, to, shared) => {
    const a = pageInstanceKey(contextAt(from));
    const b = pageInstanceKey(contextAt(to));
    expect(a === b ? a : null).toBe(shared);
  });

  it.each([
    [{ ...ACCESS, modules: { known: false } } as AccountAccess, 'Verificando a disponibilidade do módulo…'],
    [{ ...ACCESS, modules: { known: true, study: false, projects: true } } as AccountAccess, 'Estudo está desativado para sua conta.'],
    [{ ...ACCESS, modules: { known: true, study: false, projects: false }, moduleError: MODULE_ERROR } as AccountAccess, MODULE_ERROR],
    [ACCESS, 'a página'],
  ])('the module gate shows %#', (access, text) => {
    render(
      <ModuleGate module="study" access={access}>
        a página
      </ModuleGate>,
    );
    expect(screen.getByText(text)).toBeTruthy();
  });
});
