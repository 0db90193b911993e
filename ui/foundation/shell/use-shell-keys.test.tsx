import { fireEvent, render, renderHook } from '@testing-library/react';
import { resolveRoute } from './routes';
import { buildShelfMap, EMPTY_STUDY } from './shelf-map';
import { useShellKeys, type ShellKeyActions } from './use-shell-keys';

const map = buildShelfMap({ modules: { known: true, study: true, projects: true }, isAdmin: false }, EMPTY_STUDY, '');

function actions(): ShellKeyActions & Record<string, ReturnType<typeof vi.fn>> {
  return { focusAssistant: vi.fn(), closeDrawer: vi.fn(), back: vi.fn(), home: vi.fn(), corridor: vi.fn(), step: vi.fn() };
}

describe('shell keys in the document', () => {
  it('Escape first leaves an empty search field, then goes back', () => {
    const act = actions();
    renderHook(() => useShellKeys(true, resolveRoute('notes', map), false, act));
    const { getByRole } = render(<input type="search" aria-label="Buscar" />);
    const field = getByRole('searchbox');
    field.focus();
    fireEvent.keyDown(field, { key: 'Escape' });
    expect(document.activeElement).not.toBe(field);
    expect(act.back).not.toHaveBeenCalled();
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(act.back).toHaveBeenCalledTimes(1);
  });

  it('keeps Escape for a page that handled it, and ignores keys while a dialog is open or when disabled', () => {
    const act = actions();
    const { rerender } = renderHook(({ on }) => useShellKeys(on, resolveRoute('board', map), false, act), {
      initialProps: { on: true },
    });
    const page = render(<div role="dialog" aria-modal="true" />);
    fireEvent.keyDown(document.body, { key: '0' });
    page.unmount();
    const handled = new KeyboardEvent('keydown', { key: 'Escape', bubbles: true, cancelable: true });
    handled.preventDefault();
    window.dispatchEvent(handled);
    expect(act.back).not.toHaveBeenCalled();
    expect(act.home).not.toHaveBeenCalled();
    rerender({ on: false });
    fireEvent.keyDown(document.body, { key: '0' });
    expect(act.home).not.toHaveBeenCalled();
  });

  it('leaves the arrow keys to the accent radios and a select at home', () => {
    const act = actions();
    renderHook(() => useShellKeys(true, resolveRoute('game', map), false, act));
    const { getByRole } = render(
      <>
        <div role="radiogroup" aria-label="Cor">
          <button type="button" role="radio" aria-checked="true" aria-label="Gelo" />
        </div>
        <select aria-label="Tema">
          <option>Noturno</option>
        </select>
      </>,
    );
    for (const control of [getByRole('radio'), getByRole('combobox')]) {
      control.focus();
      fireEvent.keyDown(control, { key: 'ArrowLeft' });
      fireEvent.keyDown(control, { key: '2' });
    }
    expect(act.corridor).not.toHaveBeenCalled();
    (document.activeElement as HTMLElement).blur();
    fireEvent.keyDown(document.body, { key: 'ArrowLeft' });
    expect(act.corridor).toHaveBeenCalledWith('estudo');
  });

  it('steps with PageDown on a shelf and Ctrl+K reaches the assistant even from a field', () => {
    const act = actions();
    renderHook(() => useShellKeys(true, resolveRoute('board', map), false, act));
    fireEvent.keyDown(document.body, { key: 'PageDown' });
    expect(act.step).toHaveBeenCalledWith(1);
    const { getByRole } = render(<textarea aria-label="Texto" defaultValue="rascunho" />);
    getByRole('textbox').focus();
    fireEvent.keyDown(getByRole('textbox'), { key: 'k', ctrlKey: true });
    expect(act.focusAssistant).toHaveBeenCalled();
    fireEvent.keyDown(getByRole('textbox'), { key: '3' });
    expect(act.corridor).not.toHaveBeenCalled();
  });
});
