import { fireEvent, render, screen } from '@testing-library/react';
import { AccessCard } from './access-card';
import type { McpAccess } from './integration-rules';

const access = (overrides: Partial<McpAccess> = {}): McpAccess => ({
  id: 'a1',
  name: 'Professor',
  scopes: ['study:read'],
  active: true,
  revoked_at: null,
  expires_at: null,
  last_used_at: null,
  token_prefix: 'orvel_mcp_ab',
  ...overrides,
});

describe('access card', () => {
  it('keeps an unsaved edit when the list reloads with the same values, and saves trimmed', () => {
    const onSave = vi.fn();
    const { rerender } = render(<AccessCard access={access()} busy={false} onSave={onSave} onRevoke={vi.fn()} />);
    const save = screen.getByRole('button', { name: 'Salvar permissões' });
    expect(save).toHaveProperty('disabled', true);
    fireEvent.change(screen.getByRole('textbox', { name: 'Nome de Professor' }), { target: { value: ' Tutor ' } });
    fireEvent.click(screen.getByRole('checkbox', { name: 'Professor · Cards de tarefas · Criar e editar' }));
    rerender(<AccessCard access={access()} busy={false} onSave={onSave} onRevoke={vi.fn()} />);
    fireEvent.click(save);
    expect(onSave).toHaveBeenCalledWith('Tutor', ['cards:read', 'cards:write', 'study:read']);
  });

  it.each([
    ['an expired access', access({ active: false }), 'Expirado'],
    ['a revoked access', access({ active: false, revoked_at: '2026-01-01T00:00:00Z' }), 'Revogado'],
  ])('shows %s with its fields disabled and no buttons', (_case, item, state) => {
    render(<AccessCard access={item} busy={false} onSave={vi.fn()} onRevoke={vi.fn()} />);
    expect(screen.getByText(state)).toBeTruthy();
    expect(screen.getByRole('textbox', { name: 'Nome de Professor' })).toHaveProperty('disabled', true);
    expect(screen.getAllByRole('checkbox').every((box) => box.matches(':disabled'))).toBe(true);
    expect(screen.queryAllByRole('button')).toEqual([]);
  });
});
