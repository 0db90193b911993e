import { serviceBaseUrl as configured } from '../../../build-settings.json';

/** Removes one trailing "/" so every path, which starts with "/", joins with a single slash. */
export function normalizeBaseUrl(base: string): string {
  return base.endsWith('/') ? base.slice(0, -1) : base;
}

/** The service address fixed at build time (shared with the host's policy). */
export const serviceBaseUrl = normalizeBaseUrl(configured);
