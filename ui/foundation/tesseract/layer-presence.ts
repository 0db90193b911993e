/**
 * Takes a full-window layer out of the page while it has nothing to show. A transparent layer that
 * stays is still composed into every frame the browser draws, even one that only blinks a text
 * caret, and a software rasteriser pays for each of those.
 */
export class LayerPresence {
  private shown = true;

  constructor(private readonly element: HTMLElement) {}

  /** Shows or hides the layer, touching its style only when that changes; returns `shown`. */
  set(shown: boolean): boolean {
    if (shown !== this.shown) {
      this.shown = shown;
      this.element.style.display = shown ? '' : 'none';
    }
    return shown;
  }
}
