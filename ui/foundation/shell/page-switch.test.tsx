import { render, screen } from '@testing-library/react';
import { ModuleGate } from './module-gate';
import { pageInstanceKey } from './page-switch';
import { FULL_ACCESS as ACCESS, pageContextAt as contextAt } from './testing/page-context-at';
import { MODULE_ERROR, type AccountAccess } from './use-account-access';

describe('page switch', () => {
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
