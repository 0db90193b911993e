import { act, fireEvent, render, screen } from '@testing-library/react';
import { lazy } from 'react';
import { AssistantDrawer, drawerHeading } from './assistant-drawer';
import { CommandBar } from './command-bar';
import { fakePlatform } from './dictation-fakes';

describe('command bar', () => {
  function renderBar(drawerOpen = false) {
    const asked: string[] = [];
    const toggle = vi.fn();
    render(<CommandBar ask={(t) => asked.push(t)} drawerOpen={drawerOpen} toggleDrawer={toggle} platform={fakePlatform()} />);
    const box = screen.getByRole('textbox', { name: 'Fale com o assistente' }) as HTMLTextAreaElement;
    return { asked, toggle, box };
  }

  it('sends with Enter or its button and empties the field; Shift+Enter and blank text do not send', () => {
    const { asked, box } = renderBar();
    const send = screen.getByRole('button', { name: 'Enviar ao assistente' });
    fireEvent.change(box, { target: { value: '   ' } });
    expect(send).toHaveProperty('disabled', true);
    fireEvent.keyDown(box, { key: 'Enter' });
    fireEvent.change(box, { target: { value: 'planeje minha semana' } });
    fireEvent.keyDown(box, { key: 'Enter', shiftKey: true });
    expect(asked).toEqual([]);
    fireEvent.keyDown(box, { key: 'Enter' });
    expect(asked).toEqual(['planeje minha semana']);
    expect(box.value).toBe('');
    fireEvent.change(box, { target: { value: 'outra' } });
    fireEvent.click(send);
    expect(asked).toEqual(['planeje minha semana', 'outra']);
    expect(box.getAttribute('data-command-bar-input')).toBe('true');
  });

  it.each([
    { open: false, name: 'Mostrar a conversa', tip: 'Mostrar a conversa por cima desta célula' },
    { open: true, name: 'Esconder a conversa', tip: 'Esconder a conversa' },
  ])('its toggle reads "$name" when the drawer open is $open', ({ open, name, tip }) => {
    const { toggle } = renderBar(open);
    const button = screen.getByRole('button', { name });
    expect(button.getAttribute('title')).toBe(tip);
    expect(button.getAttribute('aria-pressed')).toBe(String(open));
    fireEvent.click(button);
    expect(toggle).toHaveBeenCalledOnce();
  });

  it('uses the long placeholder on wide windows', () => {
    const { box } = renderBar();
    expect(box.placeholder).toBe('Fale com o assistente: crie, pergunte, planeje…');
  });
});

describe('assistant drawer', () => {
  it.each([
    { place: { kind: 'home' as const, shelf: null }, heading: 'ASSISTENTE · ABERTO SOBRE O NÚCLEO' },
    { place: { kind: 'shelf' as const, shelf: { title: 'Quadro' } }, heading: 'ASSISTENTE · ABERTO SOBRE QUADRO' },
    { place: { kind: 'room' as const, shelf: { title: 'Papers' } }, heading: 'ASSISTENTE · ABERTO SOBRE PAPERS' },
  ])('reads "$heading"', ({ place, heading }) => {
    expect(drawerHeading(place)).toBe(heading);
  });

  it('focuses its text box 120 ms after opening, hides from assistive technology when closed', () => {
    vi.useFakeTimers();
    const close = vi.fn();
    const corridor = vi.fn();
    const view = (open: boolean) => (
      <AssistantDrawer open={open} place={{ kind: 'home', shelf: null }} close={close} openCorridor={corridor}
        conversation={<textarea aria-label="conversa" />} />
    );
    const { rerender } = render(view(false));
    const drawer = document.querySelector('.ov-assistant-drawer') as HTMLElement;
    expect(drawer.getAttribute('aria-hidden')).toBe('true');
    expect(drawer.hasAttribute('inert')).toBe(true);
    rerender(view(true));
    expect(drawer.getAttribute('aria-hidden')).toBe('false');
    expect(drawer.hasAttribute('inert')).toBe(false);
    act(() => vi.advanceTimersByTime(119));
    expect(document.activeElement).not.toBe(screen.getByLabelText('conversa'));
    act(() => vi.advanceTimersByTime(1));
    expect(document.activeElement).toBe(screen.getByLabelText('conversa'));
    fireEvent.click(screen.getByRole('button', { name: 'Fechar a conversa' }));
    fireEvent.click(screen.getByTitle('Abrir a conversa no corredor do Assistente'));
    expect([close.mock.calls.length, corridor.mock.calls.length]).toEqual([1, 1]);
    expect(screen.getByRole('button', { name: 'Fechar a conversa' }).getAttribute('title')).toBe('Fechar (Esc)');
    vi.useRealTimers();
  });

  it('says it is calling the assistant while the conversation loads', () => {
    const Pending = lazy(() => new Promise<{ default: () => null }>(() => undefined));
    render(<AssistantDrawer open place={{ kind: 'home', shelf: null }} close={vi.fn()} openCorridor={vi.fn()} conversation={<Pending />} />);
    expect(screen.getByText('Chamando o assistente…')).toBeTruthy();
  });
});
