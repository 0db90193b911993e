import { act, fireEvent, render, renderHook, screen } from '@testing-library/react';
import { CALM_MOTION_TOAST, useTesseractPreferences } from './use-tesseract-preferences';
import { mouthLine } from './corridor-mouths';
import { accountInitial } from './hud/account-menu';
import { Compass } from './hud/compass';
import { ShelfGauge } from './hud/shelf-gauge';
import { TesseractControls } from './hud/tesseract-controls';
import type { TesseractPreferences } from './use-tesseract-preferences';
import { resolveRoute } from './routes';
import { ghostsFor } from './shelf-ghosts';
import { buildShelfMap } from './shelf-map';

const NO_STUDY = { modules: { known: true as const, study: false, projects: true }, isAdmin: true };
const study = {
  loaded: true,
  dueToday: 2,
  tracks: [
    { id: 'a', title: 'Um', status: 'ACTIVE', lessons_generated: 1 },
    { id: 'b', title: 'Dois', status: 'ACTIVE' },
  ],
};

describe('HUD', () => {
  it.each([
    ['Dona Ana', 'x@y', 'D'],
    ['', 'bia@example.org', 'B'],
    [null, null, 'U'],
  ])('account initial of %j / %j is %s', (name, email, initial) => {
    expect(accountInitial(name, email)).toBe(initial);
  });

  it('lists up to three shelves at a corridor mouth, or says the corridor is closed', () => {
    const full = buildShelfMap({ modules: { known: true, study: true, projects: true }, isAdmin: true }, study, '');
    expect(mouthLine(full, 'estudo')).toBe('Trilhas · Revisão · Um · +1');
    expect(mouthLine(full, 'trabalho')).toBe('Quadro · Projetos');
    expect(mouthLine(buildShelfMap(NO_STUDY, study, ''), 'estudo')).toBe('Fechado nesta conta');
  });

  it('closes a corridor without shelves in the compass and marks where the user is', () => {
    const map = buildShelfMap(NO_STUDY, study, '');
    const goCorridor = vi.fn();
    render(<Compass place={resolveRoute('board', map)} map={map} goHome={vi.fn()} goCorridor={goCorridor} />);
    const estudo = screen.getByTitle('Estudo · à esquerda · fechado nesta conta') as HTMLButtonElement;
    expect(estudo.disabled).toBe(true);
    expect(screen.getByTitle('Trabalho · à direita').getAttribute('aria-current')).toBe('location');
    expect(screen.getByTitle('Núcleo · Hoje')).toBeTruthy();
    fireEvent.click(screen.getByTitle('Você · atrás de você'));
    expect(goCorridor).toHaveBeenCalledWith('voce');
  });

  it('makes the accent swatches one radio group: one Tab stop, the arrow keys move the choice', () => {
    const chooseAccent = vi.fn();
    const prefs = { accent: 'gelo', chooseAccent } as unknown as TesseractPreferences;
    const { rerender } = render(<TesseractControls prefs={prefs} />);
    const radios = screen.getAllByRole('radio');
    expect(radios.map((r) => r.tabIndex)).toEqual([0, -1, -1, -1, -1, -1]);
    radios[0].focus();
    fireEvent.keyDown(radios[0], { key: 'ArrowLeft' });
    expect(chooseAccent).toHaveBeenLastCalledWith('prata');
    expect(document.activeElement).toBe(radios[5]);
    rerender(<TesseractControls prefs={{ ...prefs, accent: 'prata' } as TesseractPreferences} />);
    expect(radios[5].getAttribute('aria-checked')).toBe('true');
    expect(radios.map((r) => r.tabIndex)).toEqual([-1, -1, -1, -1, -1, 0]);
    fireEvent.keyDown(radios[5], { key: 'ArrowRight' });
    expect(chooseAccent).toHaveBeenLastCalledWith('gelo');
  });

  it('shows the shelf gauge with badges only in corridors of two or more shelves', () => {
    const map = buildShelfMap({ modules: { known: true, study: true, projects: false }, isAdmin: false }, study, '');
    const { rerender } = render(<ShelfGauge place={resolveRoute('study/revisao', map)} map={map} go={vi.fn()} />);
    const gauge = screen.getByRole('navigation', { name: 'Estantes de Estudo' });
    expect(gauge.textContent).toContain('ESTUDO');
    expect(screen.getByLabelText('2 esperando')).toBeTruthy();
    expect(screen.getByRole('button', { name: /Revisão/ }).getAttribute('aria-current')).toBe('page');
    rerender(<ShelfGauge place={resolveRoute('board', map)} map={map} go={vi.fn()} />);
    expect(screen.queryByRole('navigation')).toBeNull();
  });

  it('names each ghost panel by corridor and position, and adds the current room', () => {
    const map = buildShelfMap(NO_STUDY, study, '');
    const ghosts = ghostsFor(map, resolveRoute('papers/7', map));
    expect(ghosts.find((g) => g.id === 'shelf/projects')).toMatchObject({ kicker: 'TRABALHO · 2 DE 2', title: 'Projetos' });
    expect(ghosts.find((g) => g.id === 'room/papers')).toMatchObject({
      role: 'room',
      kicker: 'PAPERS · ATRÁS DA ESTANTE',
      title: 'Leitura',
      hint: 'O Professor conduz o artigo',
    });
  });

  it.each(['noturno', 'calmo'])('with the %s theme shows the colour, immersion and motion controls', (theme) => {
    document.documentElement.setAttribute('data-theme', theme);
    const prefs = { accent: 'ciano', vivid: false, moving: theme !== 'calmo', chooseAccent: vi.fn(), toggleVivid: vi.fn(), toggleMotion: vi.fn() };
    render(<TesseractControls prefs={prefs as never} />);
    expect(screen.getByRole('radiogroup', { name: 'Cor do tesseract' })).toBeTruthy();
    expect(screen.getByRole('button', { name: 'Suave' })).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: theme === 'calmo' ? 'Ativar o movimento' : 'Pausar o movimento' }));
    expect(prefs.toggleMotion).toHaveBeenCalledTimes(1);
    document.documentElement.removeAttribute('data-theme');
  });

  it('in the calm theme the motion toggle only tells why the tesseract stays still', () => {
    document.documentElement.setAttribute('data-theme', 'calmo');
    const toast = vi.fn();
    const { result } = renderHook(() => useTesseractPreferences(toast));
    expect(result.current.moving).toBe(false);
    act(() => result.current.toggleMotion());
    expect(toast).toHaveBeenCalledWith(CALM_MOTION_TOAST);
    expect(result.current.moving).toBe(false);
    document.documentElement.removeAttribute('data-theme');
  });
});
