import { version } from '../../../package.json';

export interface BuildInfo {
  version: string;
  /** The source revision: 40 hex digits, with "-local" when built from uncommitted changes. */
  revision: string;
  builtAt: string;
}

declare const __ORVEL_BUILD_INFO__: BuildInfo | undefined;

/** Compiled in by the build; unit tests and the dev server without it see a "dev" build. */
export const buildInfo: BuildInfo =
  typeof __ORVEL_BUILD_INFO__ !== 'undefined'
    ? __ORVEL_BUILD_INFO__
    : { version, revision: 'dev', builtAt: new Date(0).toISOString() };

/** Fixed at build time; anything but "web" runs inside the native host (so the session is restored from it first). */
export const BUILD_FLAVOUR: string = 'desktop';
