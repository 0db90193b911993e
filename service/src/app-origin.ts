import { readFileSync } from 'node:fs';

/**
 * The origin of the product's web application, where an agent's authorize step sends the person to
 * consent; one build setting shared with the program and the interface.
 */
export function builtInAppOrigin(): string {
  const settings = JSON.parse(readFileSync(new URL('../../build-settings.json', import.meta.url), 'utf8')) as { webAppOrigin: string };
  return new URL(settings.webAppOrigin).origin;
}
