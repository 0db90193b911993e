import type { BoardLabel } from './board-model';

/** Names compare trimmed, without accents and without case. */
export const normalLabel = (name: string) =>
  name.trim().normalize('NFD').replace(/[\u0300-\u036f]/g, '').toLocaleLowerCase('pt-BR');

export type LabelOption = { kind: 'label'; name: string; id: string } | { kind: 'create'; name: string };

/** The picker's options: matching labels not on the card, by name; then "create" when no label has that name. */
export function labelOptions(boardLabels: readonly BoardLabel[], onCard: readonly BoardLabel[], query: string): LabelOption[] {
  const wanted = normalLabel(query);
  const carried = new Set(onCard.map((label) => label.id));
  const options: LabelOption[] = boardLabels
    .filter((label) => !carried.has(label.id) && normalLabel(label.name).includes(wanted))
    .sort((a, b) => a.name.localeCompare(b.name, 'pt-BR'))
    .map((label) => ({ kind: 'label', name: label.name, id: label.id }));
  const trimmed = query.trim();
  if (trimmed !== '' && !boardLabels.some((label) => normalLabel(label.name) === wanted)) options.push({ kind: 'create', name: trimmed });
  return options;
}
