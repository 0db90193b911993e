import { FIELD_LIMITS, formatCount, tooLongMessage, tooShortMessage, type FieldLimit, type FieldLimitName } from './field-limits';

/** The counter appears once the text has used this share of its limit. */
const COUNTER_FROM = 0.9;

export interface LimitState {
  readonly maxLength: number;
  /** "3.601 / 4.000" near the end of the limit, otherwise null. */
  readonly counter: string | null;
  /** Why the service would refuse this value (an empty required field included); null when it is fine. */
  readonly problem: string | null;
  /** The part of `problem` worth showing while the person types: an untouched empty field says nothing. */
  readonly shown: string | null;
}

/** What a text box with a limit from the shared table shows and whether its value may be sent. */
export function limitState(name: FieldLimitName, value: string): LimitState {
  const limit: FieldLimit = FIELD_LIMITS[name];
  const min = limit.min ?? 0;
  const length = value.length;
  const counter = length >= limit.max * COUNTER_FROM ? `${formatCount(length)} / ${formatCount(limit.max)}` : null;
  const trimmed = value.trim().length;
  if (length > limit.max) {
    const problem = tooLongMessage(limit);
    return { maxLength: limit.max, counter, problem, shown: problem };
  }
  if (trimmed < min) {
    const problem = tooShortMessage(limit);
    return { maxLength: limit.max, counter, problem, shown: trimmed > 0 ? problem : null };
  }
  return { maxLength: limit.max, counter, problem: null, shown: null };
}

/** The first reason among several fields why a form may not be sent yet. */
export const firstProblem = (fields: readonly (readonly [FieldLimitName, string])[]) =>
  fields.map(([name, value]) => limitState(name, value).problem).find((problem) => problem !== null) ?? null;
