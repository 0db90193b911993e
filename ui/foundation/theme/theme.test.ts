import { accentColors, applyAccent, hslToRgb, readAccent, writeAccent } from './accent';
import { themeBootstrapScript } from './theme-bootstrap';
import { applyStoredTheme, readTheme, setTheme } from './theme-catalogue';
import { readMotion, readOpening, readVivid, writeMotion } from './visual-preferences';

const root = document.documentElement;

function themeColorMeta(): HTMLMetaElement {
  let meta = document.querySelector<HTMLMetaElement>('meta[name="theme-color"]');
  if (!meta) {
    meta = document.createElement('meta');
    meta.name = 'theme-color';
    document.head.append(meta);
  }
  return meta;
}

function rootTheme() {
  return { theme: root.getAttribute('data-theme'), scheme: root.style.colorScheme, meta: themeColorMeta().content };
}

beforeEach(() => {
  root.removeAttribute('data-theme');
  root.removeAttribute('style');
  themeColorMeta().content = '#161826';
});

describe('themes', () => {
  it.each([
    ['noturno', { theme: 'noturno', scheme: 'dark', meta: '#161826' }],
    ['sistema', { theme: 'sistema', scheme: 'dark', meta: '#0e1113' }],
    ['calmo', { theme: 'calmo', scheme: 'light', meta: '#f0eee8' }],
    ['contraste', { theme: 'contraste', scheme: 'dark', meta: '#000000' }],
    ['claro', { theme: 'noturno', scheme: 'dark', meta: '#161826' }],
  ])('applies a stored "%s"', (stored, expected) => {
    localStorage.setItem('qz:theme-v1', stored);
    expect(applyStoredTheme()).toBe(expected.theme);
    expect(rootTheme()).toEqual(expected);
    expect(readTheme()).toBe(expected.theme);
  });

  it('stores the applied id, the default for an unknown one', () => {
    expect(setTheme('calmo')).toBe('calmo');
    expect(localStorage.getItem('qz:theme-v1')).toBe('calmo');
    expect(setTheme('azul')).toBe('noturno');
    expect(localStorage.getItem('qz:theme-v1')).toBe('noturno');
  });

  it('still applies the theme when storage refuses writes', () => {
    const setItem = vi.spyOn(Storage.prototype, 'setItem').mockImplementation(() => {
      throw new DOMException('full', 'QuotaExceededError');
    });
    expect(setTheme('contraste')).toBe('contraste');
    expect(rootTheme().theme).toBe('contraste');
    setItem.mockRestore();
  });

  it.each([
    ['calmo', 'calmo', 'light'],
    ['contraste', 'contraste', 'dark'],
    ['claro', 'noturno', 'dark'],
  ])('bootstrap script turns a stored "%s" into %s / %s', (stored, theme, scheme) => {
    localStorage.setItem('qz:theme-v1', stored);
    new Function(themeBootstrapScript())();
    expect([root.getAttribute('data-theme'), root.style.colorScheme]).toEqual([theme, scheme]);
  });

  it('bootstrap script leaves the document alone when storage is unavailable', () => {
    const getItem = vi.spyOn(Storage.prototype, 'getItem').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    new Function(themeBootstrapScript())();
    expect(root.hasAttribute('data-theme')).toBe(false);
    getItem.mockRestore();
  });
});

describe('accents', () => {
  it.each([
    [undefined, 'gelo', '188', '90%'],
    ['azul', 'gelo', '188', '90%'],
    ['ambar', 'ambar', '40', '92%'],
    ['prata', 'prata', '205', '12%'],
  ])('a stored %s reads as %s and sets --h %s, --s %s', (stored, id, hue, saturation) => {
    if (stored) localStorage.setItem('qz:tesseract-accent-v1', stored);
    expect(applyAccent(readAccent())).toBe(id);
    expect([root.style.getPropertyValue('--h'), root.style.getPropertyValue('--s'), root.getAttribute('data-accent')]).toEqual([
      hue,
      saturation,
      id,
    ]);
  });

  it('stores only catalogue ids', () => {
    expect(writeAccent('magenta')).toBe('magenta');
    expect(writeAccent('azul')).toBe('gelo');
    expect(localStorage.getItem('qz:tesseract-accent-v1')).toBe('gelo');
  });

  it.each([
    [0, 100, 50, [1, 0, 0]],
    [120, 100, 50, [0, 1, 0]],
    [240, 100, 25, [0, 0, 0.5]],
    [60, 100, 50, [1, 1, 0]],
    [0, 0, 80, [0.8, 0.8, 0.8]],
  ])('converts hsl(%i %i% %i%) to rgb', (h, s, l, rgb) => {
    hslToRgb(h, s, l).forEach((channel, index) => expect(channel).toBeCloseTo(rgb[index], 6));
  });

  it('derives the five scene colours from the accent, capping saturation where asked', () => {
    const round = (rgb: readonly number[]) => rgb.map((channel) => Math.round(channel * 1000) / 1000);
    const colours = accentColors('brasa'); // 6°, 82%
    expect(Object.fromEntries(Object.entries(colours).map(([name, rgb]) => [name, round(rgb)]))).toEqual({
      accent: round(hslToRgb(6, 82, 62)),
      silver: round(hslToRgb(6, 18, 80)),
      bright: round(hslToRgb(6, 40, 95)),
      glow: round(hslToRgb(6, 82, 14).map((channel) => channel * 0.9)),
      deep: round(hslToRgb(6, 30, 2.2)),
    });
    expect(accentColors('prata').silver).toEqual(hslToRgb(205, 12, 80)); // already below the cap
    expect(accentColors('azul')).toEqual(accentColors('gelo'));
  });
});

describe('visual preferences', () => {
  it('fall back to their defaults when absent or unreadable', () => {
    localStorage.setItem('qz:tesseract-vivid-v1', '"yes"');
    localStorage.setItem('qz:tesseract-opening-v1', '{broken');
    expect([readMotion(), readVivid(), readOpening()]).toEqual([true, false, 0]);
  });

  it('start with motion off when the system asks for reduced motion, until the user chooses', () => {
    const matchMedia = vi.fn(() => ({ matches: true }) as MediaQueryList);
    vi.stubGlobal('matchMedia', matchMedia);
    expect(readMotion()).toBe(false);
    writeMotion(true);
    expect(readMotion()).toBe(true);
    vi.unstubAllGlobals();
  });
});
