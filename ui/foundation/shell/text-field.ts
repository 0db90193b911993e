const TEXT_INPUT_TYPES = new Set(['text', 'search', 'email', 'url', 'tel', 'password', 'number', '']);

/** Inputs that take typed text, text areas and editable content. */
export function isTextField(element: Element | null): element is HTMLElement {
  if (!(element instanceof HTMLElement)) return false;
  if (element instanceof HTMLTextAreaElement) return true;
  if (element instanceof HTMLInputElement) return TEXT_INPUT_TYPES.has(element.getAttribute('type') ?? '');
  return element.isContentEditable;
}

export function textFieldHasText(element: HTMLElement): boolean {
  if (element instanceof HTMLInputElement || element instanceof HTMLTextAreaElement) return element.value !== '';
  return (element.textContent ?? '') !== '';
}

/** Roles whose keys (arrows, digits, Home/End) belong to the widget itself. */
const WIDGET_ROLES = new Set([
  'radio', 'menuitem', 'menuitemradio', 'menuitemcheckbox', 'option', 'slider', 'spinbutton', 'tab',
  'listbox', 'combobox', 'textbox', 'gridcell', 'treeitem', 'switch',
]);

/** Form controls and composite widgets, which use the navigation keys for themselves. */
export function isFormControl(element: Element | null): boolean {
  if (!element) return false;
  if (element instanceof HTMLInputElement || element instanceof HTMLSelectElement || isTextField(element)) return true;
  return WIDGET_ROLES.has(element.getAttribute('role') ?? '');
}
