export const RELEASE_AFTER_MS = 1000;

/** Hands a file to the browser's (or the app's) download under the given name. */
export function saveFile(file: Blob, name: string): void {
  const address = URL.createObjectURL(file);
  const anchor = document.createElement('a');
  anchor.href = address;
  anchor.download = name;
  anchor.rel = 'noopener';
  document.body.append(anchor);
  anchor.click();
  anchor.remove();
  // The download reads the address after this turn: release it a moment later.
  setTimeout(() => URL.revokeObjectURL(address), RELEASE_AFTER_MS);
}
