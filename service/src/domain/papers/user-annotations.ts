import { FIELD_LIMITS, MAX_STROKE_POINTS, tooLongMessage } from '../../../../ui/foundation/limits/field-limits';
import type { Rule } from '../../http/validation';

export const ANNOTATION_KINDS = ['highlight', 'underline', 'note', 'ink'] as const;
const MAX_ANNOTATIONS = 2000;
const MAX_POINTS = MAX_STROKE_POINTS;

export type UserAnnotation = {
  id: string;
  page: number;
  color: string;
  created_at: string;
  kind: (typeof ANNOTATION_KINDS)[number];
  rect: [number, number, number, number];
  text?: string;
  points?: [number, number, number][];
};

type Verdict = { ok: true; value: UserAnnotation } | { ok: false; msg: string; type: string; spoken?: boolean };

const isFraction = (value: unknown) => typeof value === 'number' && Number.isFinite(value) && value >= 0 && value <= 1;
const isPoint = (value: unknown) => Array.isArray(value) && value.length === 3 && value.every(isFraction);

function checkAnnotation(value: unknown): Verdict {
  const fail = (msg: string): Verdict => ({ ok: false, msg, type: 'value_error' });
  if (typeof value !== 'object' || value === null || Array.isArray(value)) return fail('deve ser um objeto.');
  const mark = value as Record<string, unknown>;
  if (typeof mark.id !== 'string' || mark.id.length === 0 || mark.id.length > 80) return fail('id: deve ser um texto de até 80 caracteres.');
  if (typeof mark.page !== 'number' || !Number.isInteger(mark.page) || mark.page < 1) return fail('page: deve ser um número de página.');
  if (typeof mark.color !== 'string' || !/^#[0-9a-f]{6}$/i.test(mark.color)) return fail('color: deve ser uma cor #rrggbb.');
  if (typeof mark.created_at !== 'string' || Number.isNaN(Date.parse(mark.created_at))) return fail('created_at: deve ser uma data ISO 8601.');
  if (!(ANNOTATION_KINDS as readonly unknown[]).includes(mark.kind)) return fail(`kind: deve ser um de: ${ANNOTATION_KINDS.join(', ')}.`);
  if (!Array.isArray(mark.rect) || mark.rect.length !== 4 || !mark.rect.every(isFraction)) return fail('rect: deve ter quatro frações entre 0 e 1.');
  if (mark.text !== undefined && typeof mark.text !== 'string') return fail('text: deve ser um texto.');
  if (typeof mark.text === 'string' && mark.text.length > FIELD_LIMITS.marginNote.max) {
    return { ok: false, msg: tooLongMessage(FIELD_LIMITS.marginNote), type: 'string_too_long', spoken: true };
  }
  if (mark.points !== undefined && (!Array.isArray(mark.points) || mark.points.length > MAX_POINTS || !mark.points.every(isPoint))) {
    return fail(`points: deve ser uma lista de até ${MAX_POINTS} pontos [x, y, pressão] entre 0 e 1.`);
  }
  // Only the known fields are kept: the list is stored as sent and read back by every device.
  const kept: UserAnnotation = {
    id: mark.id,
    page: mark.page,
    color: mark.color,
    created_at: mark.created_at,
    kind: mark.kind as UserAnnotation['kind'],
    rect: mark.rect as UserAnnotation['rect'],
  };
  if (mark.text !== undefined) kept.text = mark.text as string;
  if (mark.points !== undefined) kept.points = mark.points as UserAnnotation['points'];
  return { ok: true, value: kept };
}

/** The whole list of a user's marks on one paper. */
export function annotationList(): Rule<UserAnnotation[]> {
  return {
    optional: false,
    check(value) {
      if (!Array.isArray(value) || value.length > MAX_ANNOTATIONS) {
        return { ok: false, msg: `deve ser uma lista de até ${MAX_ANNOTATIONS} marcas.`, type: 'list_type' };
      }
      const marks: UserAnnotation[] = [];
      for (const [index, entry] of value.entries()) {
        const verdict = checkAnnotation(entry);
        if (!verdict.ok) return verdict.spoken ? verdict : { ok: false, msg: `item ${index + 1}: ${verdict.msg}`, type: verdict.type };
        marks.push(verdict.value);
      }
      return { ok: true, value: marks };
    },
  };
}
