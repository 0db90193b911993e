import { fireEvent, render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import type { TrackForm } from './create-track-flow';
import { EMPTY_FORM, TrackFormView } from './track-form';

// The track form's boxes take their limits from the shared table, as every limited box does.
function Form({ initial, onCreate }: { initial: TrackForm; onCreate(): void }) {
  const [form, setForm] = useState(initial);
  return (
    <TrackFormView form={form} sources={[]} labels={{ 1: 'Básico' }} progress="" busy={false} onChange={setForm} onSources={() => undefined} onCreate={onCreate} onCancel={() => undefined} />
  );
}

describe('fields with a limit', () => {
  it('stop a pasted 10,000-character title at the limit and count near the end', async () => {
    const user = userEvent.setup();
    render(<Form initial={EMPTY_FORM} onCreate={vi.fn()} />);
    const title = screen.getByRole('textbox', { name: 'Título' });
    expect(title.getAttribute('maxlength')).toBe('200');
    await user.click(title);
    await user.paste('a'.repeat(10_000));
    expect((title as HTMLInputElement).value).toHaveLength(200);
    expect(screen.getByText('200 / 200')).toBeTruthy();
    expect(title.getAttribute('aria-describedby')).toBe(screen.getByText('200 / 200').closest('p')!.id);
  });

  it('explain and hold back a value past the limit that came from elsewhere (a draft, dictation)', () => {
    const onCreate = vi.fn();
    render(<Form initial={{ ...EMPTY_FORM, title: 'a'.repeat(201) }} onCreate={onCreate} />);
    expect(screen.getByText('O título da trilha pode ter no máximo 200 caracteres.')).toBeTruthy();
    const create = screen.getByRole('button', { name: 'Criar' }) as HTMLButtonElement;
    expect(create.disabled).toBe(true);
    fireEvent.submit(create.closest('form')!);
    expect(onCreate).not.toHaveBeenCalled();
  });

  it('say why an emptied required field cannot be sent, and stay quiet before it is touched', async () => {
    const user = userEvent.setup();
    render(<Form initial={EMPTY_FORM} onCreate={vi.fn()} />);
    expect(screen.queryByText('O título da trilha não pode ficar vazio.')).toBeNull();
    const title = screen.getByRole('textbox', { name: 'Título' });
    await user.type(title, 'x');
    await user.clear(title);
    expect(screen.getByText('O título da trilha não pode ficar vazio.')).toBeTruthy();
  });
});
