import { platformName, shortRevision, versionLine, versionTooltip } from './version-label';

const HEX = '0123456789abcdef0123456789abcdef01234567';

describe('version footer texts', () => {
  it.each([
    [HEX, '0123456'],
    [`${HEX}-local`, '0123456 local'],
    ['dev', 'dev'],
    ['0123456789ABCDEF0123456789ABCDEF01234567', '0123456789ABCDEF0123456789ABCDEF01234567'],
    ['abc123', 'abc123'],
  ])('shortens revision %s to "%s"', (revision, short) => {
    expect(shortRevision(revision)).toBe(short);
  });

  it.each([
    ['MacIntel', 'Mac'],
    ['macOS', 'Mac'],
    ['Win32', 'Windows'],
    ['Linux x86_64', 'Desktop'],
    ['', 'Desktop'],
  ])('names platform %s as %s', (platform, name) => {
    expect(platformName(platform)).toBe(name);
  });

  it('reads version, short revision and platform on one line, with the full build in the tooltip', () => {
    const info = { version: '1.0.14', revision: `${HEX}-local`, builtAt: '2026-03-09T15:04:00Z' };
    expect(versionLine(info, 'Win32')).toBe('v1.0.14 · 0123456 local · Windows');
    expect(versionTooltip(info)).toBe(`Compilação ${HEX}-local • ${new Date(info.builtAt).toLocaleString('pt-BR')}`);
  });
});
