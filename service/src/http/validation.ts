import { FIELD_LIMITS, tooLongMessage, tooShortMessage, type FieldLimitName } from '../../../ui/foundation/limits/field-limits';
import { HttpError, invalid, type ValidationIssue } from './http-error';

// Small declarative checks for request bodies: every failure becomes one {loc, msg, type} issue.
// A failure the person could cause by typing (`spoken`) carries a whole pt-BR sentence instead.
type Verdict<T> = { ok: true; value: T } | { ok: false; msg: string; type: string; spoken?: boolean };
export type Rule<T> = { optional: boolean; check(value: unknown): Verdict<T> };

const pass = <T>(value: T): Verdict<T> => ({ ok: true, value });
const fail = (msg: string, type: string): Verdict<never> => ({ ok: false, msg, type });
const rule = <T>(check: (value: unknown) => Verdict<T>): Rule<T> => ({ optional: false, check });

export function text(options: { min?: number; max?: number; trim?: boolean } = {}): Rule<string> {
  const { min = 0, max = 10_000, trim = false } = options;
  return rule((value) => {
    if (typeof value !== 'string') return fail('deve ser um texto.', 'string_type');
    const result = trim ? value.trim() : value;
    if (result.length < min) return fail(min === 1 ? 'não pode ficar vazio.' : `deve ter ao menos ${min} caracteres.`, 'string_too_short');
    if (result.length > max) return fail(`deve ter no máximo ${max} caracteres.`, 'string_too_long');
    return pass(result);
  });
}

/** A text box the person fills: its limits and its refusal sentences come from the shared table. */
export function field(name: FieldLimitName, options: { trim?: boolean } = {}): Rule<string> {
  const limit = FIELD_LIMITS[name];
  const { min = 0, max } = limit;
  const asText = text({ trim: options.trim, max: Number.MAX_SAFE_INTEGER });
  return rule((value) => {
    const verdict = asText.check(value);
    if (!verdict.ok) return verdict;
    if (verdict.value.length < min) return { ok: false, msg: tooShortMessage(limit), type: 'string_too_short', spoken: true };
    if (verdict.value.length > max) return { ok: false, msg: tooLongMessage(limit), type: 'string_too_long', spoken: true };
    return verdict;
  });
}

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;
export function email(): Rule<string> {
  const asText = text({ trim: true, max: 254 });
  return rule((value) => {
    const verdict = asText.check(value);
    if (!verdict.ok) return verdict;
    return EMAIL.test(verdict.value) ? pass(verdict.value.toLowerCase()) : fail('formato inválido.', 'value_error');
  });
}

export function wholeNumber(options: { min?: number; max?: number; oneOf?: readonly number[] } = {}): Rule<number> {
  const { min = Number.MIN_SAFE_INTEGER, max = Number.MAX_SAFE_INTEGER, oneOf } = options;
  return rule((value) => {
    if (typeof value !== 'number' || !Number.isInteger(value)) return fail('deve ser um número inteiro.', 'int_type');
    if (oneOf && !oneOf.includes(value)) return fail(`deve ser um de: ${oneOf.join(', ')}.`, 'enum');
    if (value < min) return fail(`deve ser no mínimo ${min}.`, 'greater_than_equal');
    if (value > max) return fail(`deve ser no máximo ${max}.`, 'less_than_equal');
    return pass(value);
  });
}

export function flag(): Rule<boolean> {
  return rule((value) => (typeof value === 'boolean' ? pass(value) : fail('deve ser verdadeiro ou falso.', 'bool_type')));
}

export function choice<T extends string>(values: readonly T[]): Rule<T> {
  return rule((value) =>
    typeof value === 'string' && (values as readonly string[]).includes(value)
      ? pass(value as T)
      : fail(`deve ser um de: ${values.join(', ')}.`, 'enum'),
  );
}

/** A calendar date written YYYY-MM-DD that exists. */
export function calendarDate(): Rule<string> {
  return rule((value) => {
    if (typeof value !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(value)) return fail('deve ser uma data AAAA-MM-DD.', 'date_format');
    const parsed = new Date(`${value}T00:00:00Z`);
    return !Number.isNaN(parsed.getTime()) && parsed.toISOString().startsWith(value)
      ? pass(value)
      : fail('data inexistente.', 'date_value');
  });
}

/** An array whose every item passes `item`; the first bad item names the failure. */
export function listOf<T>(item: Rule<T>, options: { min?: number; max?: number } = {}): Rule<T[]> {
  const { min = 0, max = 1000 } = options;
  return rule((value) => {
    if (!Array.isArray(value)) return fail('deve ser uma lista.', 'list_type');
    if (value.length < min) return fail(min === 1 ? 'não pode ficar vazia.' : `deve ter ao menos ${min} itens.`, 'too_short');
    if (value.length > max) return fail(`deve ter no máximo ${max} itens.`, 'too_long');
    const items: T[] = [];
    for (const [index, entry] of value.entries()) {
      const verdict = item.check(entry);
      if (!verdict.ok) return fail(`item ${index + 1} ${verdict.msg}`, verdict.type);
      items.push(verdict.value);
    }
    return pass(items);
  });
}

export function optional<T>(inner: Rule<T>): Rule<T | undefined> {
  return { optional: true, check: inner.check };
}

type Shape = Record<string, Rule<unknown>>;
export type Parsed<S extends Shape> = { [K in keyof S]: S[K] extends Rule<infer T> ? T : never };

/**
 * Checks a JSON body against a shape; fields not named in the shape are ignored.
 * Each message starts with the field's label, because the sign-in gate shows only the messages.
 * When every failure is one the person could cause by typing, the answer's detail is their sentences
 * as one text, which the interface shows as it is; anything malformed keeps the list form.
 */
export function parseBody<S extends Shape>(body: unknown, shape: S, labels: Partial<Record<keyof S, string>> = {}): Parsed<S> {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) {
    throw invalid([{ loc: ['body'], msg: 'O corpo deve ser um objeto JSON.', type: 'model_type' }]);
  }
  const source = body as Record<string, unknown>;
  const issues: ValidationIssue[] = [];
  const spoken: string[] = [];
  const result: Record<string, unknown> = {};
  for (const [field, fieldRule] of Object.entries(shape)) {
    const value = source[field];
    if (value === undefined || value === null) {
      if (!fieldRule.optional) issues.push({ loc: ['body', field], msg: `${labels[field] ?? field}: campo obrigatório.`, type: 'missing' });
      continue;
    }
    const verdict = fieldRule.check(value);
    if (verdict.ok) result[field] = verdict.value;
    else if (verdict.spoken) {
      spoken.push(verdict.msg);
      issues.push({ loc: ['body', field], msg: verdict.msg, type: verdict.type });
    } else issues.push({ loc: ['body', field], msg: `${labels[field] ?? field}: ${verdict.msg}`, type: verdict.type });
  }
  if (issues.length > 0 && spoken.length === issues.length) throw new HttpError(422, spoken.join(' '));
  if (issues.length > 0) throw invalid(issues);
  return result as Parsed<S>;
}

/** Checks one path or query value. */
export function parseValue<T>(value: unknown, fieldRule: Rule<T>, loc: (string | number)[]): T {
  const verdict = fieldRule.check(value);
  if (!verdict.ok) throw invalid([{ loc, msg: `${loc[loc.length - 1]}: ${verdict.msg}`, type: verdict.type }]);
  return verdict.value;
}
