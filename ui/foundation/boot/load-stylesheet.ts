/** Adds a stylesheet link and resolves once it has loaded; a sheet that cannot load fails the boot. */
export function loadStylesheet(href: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const link = document.createElement('link');
    link.rel = 'stylesheet';
    link.href = href;
    link.onload = () => resolve();
    link.onerror = () => reject(new Error(`Falha ao carregar ${href}`));
    document.head.appendChild(link);
  });
}
