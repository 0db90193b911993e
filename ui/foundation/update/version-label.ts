import type { BuildInfo } from '../boot/build-info';

export function platformName(platform: string): string {
  if (/mac/i.test(platform)) return 'Mac';
  if (platform.includes('Win')) return 'Windows';
  return 'Desktop';
}

/** Seven digits of a full revision (" local" when built from uncommitted changes); anything else whole. */
export function shortRevision(revision: string): string {
  if (!/^[0-9a-f]{40}/.test(revision)) return revision;
  return revision.slice(0, 7) + (revision.endsWith('-local') ? ' local' : '');
}

export function versionLine(info: BuildInfo, platform: string): string {
  return `v${info.version} · ${shortRevision(info.revision)} · ${platformName(platform)}`;
}

export function versionTooltip(info: BuildInfo): string {
  return `Compilação ${info.revision} • ${new Date(info.builtAt).toLocaleString('pt-BR')}`;
}
