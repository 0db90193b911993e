import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { DictationField } from './dictation-field';
import { installFakeHost } from '../host/testing/fake-host';
import { FakeRecognition, FakeRecorder, fakePlatform } from './dictation-fakes';
import type { DictationPlatform } from './dictation-session';

function Field({ platform, initial = '', label = 'Mensagem', disabled = false }: {
  platform: DictationPlatform; initial?: string; label?: string; disabled?: boolean;
}) {
  const [value, setValue] = useState(initial);
  return <DictationField value={value} onChange={setValue} label={label} platform={platform} disabled={disabled} />;
}

/** Presses a field's microphone and lets its recognition start; returns that recognition. */
async function startListening(label = 'Mensagem') {
  const field = screen.getByRole('textbox', { name: label }).closest('.ov-dictation') as HTMLElement;
  const before = FakeRecognition.instances.length;
  fireEvent.click(within(field).getByRole('button', { name: /Ditar mensagem|Gravar para transcrever/ }));
  await waitFor(() => expect(FakeRecognition.instances.length).toBe(before + 1));
  const rec = FakeRecognition.instances[before];
  act(() => rec.onstart?.());
  return rec;
}

describe('dictation field', () => {
  beforeEach(() => {
    FakeRecognition.availability = null;
  });

  it('walks through its states and inserts what was heard with a space, then takes the focus after it', async () => {
    render(<Field platform={fakePlatform()} initial="Olá" />);
    fireEvent.click(screen.getByRole('button', { name: 'Ditar mensagem' }));
    expect(screen.getByText('Preparando o microfone…')).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Ditar mensagem' })).toHaveProperty('disabled', true);
    await waitFor(() => expect(FakeRecognition.instances).toHaveLength(1));
    const rec = FakeRecognition.instances[0];
    act(() => rec.onstart?.());
    const stop = screen.getByRole('button', { name: 'Parar ditado' });
    expect(stop.getAttribute('aria-pressed')).toBe('true');
    expect(screen.getByText('Pode falar · Reconhecimento do navegador')).toBeTruthy();
    act(() => rec.hear('mundo'));
    expect(screen.getByText('mundo')).toBeTruthy();
    fireEvent.click(stop);
    expect(rec.calls).toContain('stop');
    act(() => rec.onend?.());
    const box = screen.getByRole('textbox', { name: 'Mensagem' }) as HTMLTextAreaElement;
    expect(box.value).toBe('Olá mundo');
    await waitFor(() => expect(document.activeElement).toBe(box));
    expect(box.selectionStart).toBe(9);
    expect(screen.queryByRole('button', { name: 'Cancelar ditado' })).toBeNull();
  });

  it('shows an error and switches to recording for its next session', async () => {
    render(<Field platform={fakePlatform()} initial="rascunho" />);
    const rec = await startListening();
    act(() => rec.onerror?.({ error: 'not-allowed' }));
    expect(screen.getByRole('alert').textContent).toBe('Permita o microfone nas configurações para usar o ditado.');
    expect(screen.getByRole('button', { name: 'Gravar para transcrever' })).toBeTruthy();
    expect((screen.getByRole('textbox') as HTMLTextAreaElement).value).toBe('rascunho');
  });

  it('in the app, offers to ask for a refused microphone again: the host forgets the refusal and the field records', async () => {
    const host = installFakeHost({ reset_media_access: () => null });
    try {
      render(<Field platform={fakePlatform()} />);
      const rec = await startListening();
      act(() => rec.onerror?.({ error: 'not-allowed' }));
      fireEvent.click(within(screen.getByRole('alert')).getByRole('button', { name: 'Perguntar de novo' }));
      await waitFor(() => expect(FakeRecorder.instances).toHaveLength(1));
      expect(host.commands()).toEqual([['reset_media_access', {}]]);
      expect(screen.queryByRole('alert')).toBeNull();
    } finally {
      delete window.__ORVEL_HOST__;
    }
  });

  it('cancels without inserting when the window is hidden', async () => {
    render(<Field platform={fakePlatform()} initial="texto" />);
    const rec = await startListening();
    act(() => rec.hear('perdido'));
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    try {
      act(() => {
        document.dispatchEvent(new Event('visibilitychange'));
      });
    } finally {
      delete (document as { hidden?: boolean }).hidden; // back to jsdom's own getter
    }
    act(() => rec.onend?.());
    expect(rec.calls).toContain('abort');
    expect((screen.getByRole('textbox') as HTMLTextAreaElement).value).toBe('texto');
    expect(screen.getByRole('button', { name: 'Ditar mensagem' })).toBeTruthy();
  });

  it('cancels without inserting: by its cancel button, when disabled, and when another field starts', async () => {
    const platform = fakePlatform();
    const { rerender } = render(
      <>
        <Field platform={platform} label="Primeiro" />
        <Field platform={platform} label="Segundo" />
      </>,
    );
    let rec = await startListening('Primeiro');
    act(() => rec.hear('nada'));
    fireEvent.click(screen.getByRole('button', { name: 'Cancelar ditado' }));
    expect(rec.calls).toContain('abort');
    expect(screen.queryByRole('button', { name: 'Parar ditado' })).toBeNull();

    rec = await startListening('Primeiro');
    act(() => rec.hear('primeiro'));
    const second = await startListening('Segundo');
    act(() => rec.onend?.());
    expect((screen.getByRole('textbox', { name: 'Primeiro' }) as HTMLTextAreaElement).value).toBe('');
    expect(screen.getAllByRole('button', { name: 'Parar ditado' })).toHaveLength(1);

    rerender(
      <>
        <Field platform={platform} label="Primeiro" />
        <Field platform={platform} label="Segundo" disabled />
      </>,
    );
    expect(second.calls).toContain('abort');
    expect(screen.queryByRole('button', { name: 'Parar ditado' })).toBeNull();
  });
});
