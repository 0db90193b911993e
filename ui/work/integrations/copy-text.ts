export const COPIED = 'Copiado.';
export const COPY_FAILED = 'Não foi possível copiar. Selecione o texto e copie manualmente.';

/** Writes the text to the clipboard; false when the clipboard refuses or is absent. */
export async function copyText(text: string): Promise<boolean> {
  try {
    if (!navigator.clipboard?.writeText) return false;
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}
