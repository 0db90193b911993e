// The memory policy: which texts become memories. A memory must say something lasting about the
// person (salience) and must never hold a secret (sensitivity); the check runs before every write
// and is what the "why" simulator explains.

export type PolicyEvent = 'WRITTEN' | 'BLOCKED_TRIVIAL' | 'BLOCKED_SENSITIVE';

export type PolicyDecision = {
  persist: boolean;
  event: PolicyEvent;
  reason: string;
  /** The kind of secret found, never the secret itself. */
  sensitive_match: string | null;
};

export const MEMORY_TYPES = [
  'conversation',
  'preference',
  'directive',
  'daily_review',
  'card_completion',
  'paper_feedback',
  'reflection',
  'study_doubt',
] as const;

/** Types the person stated in their own words: short texts are kept, since they chose to say them. */
const STATED_BY_PERSON = new Set(['preference', 'directive']);

const SENSITIVE: [string, RegExp][] = [
  ['private_key', /-----BEGIN [A-Z ]*PRIVATE KEY-----/],
  ['api_key', /\b(?:sk|pk|rk)[-_](?:live[-_]|test[-_])?[A-Za-z0-9]{16,}\b|\bAKIA[0-9A-Z]{16}\b|\bgh[pousr]_[A-Za-z0-9]{30,}\b|\bxox[abpr]-[A-Za-z0-9-]{10,}\b/],
  ['bearer_token', /\bbearer\s+[A-Za-z0-9._~+/-]{20,}=*/i],
  ['password', /\b(?:senha|password|passwd|pwd)\b[^\n:=]{0,24}(?:[:=]|\sé\s)\s*\S+/i],
  ['access_key', /\b(?:chave|token|secret|segredo)\b[^\n:=]{0,24}(?:[:=]|\sé\s)\s*\S{8,}/i],
  ['cpf', /\b\d{3}\.\d{3}\.\d{3}-\d{2}\b/],
  ['card_number', /\b(?:\d[ -]?){13,19}\b/],
];

const ACKNOWLEDGEMENTS = new Set([
  'ok', 'okay', 'sim', 'nao', 'não', 'obrigado', 'obrigada', 'valeu', 'blz', 'beleza', 'certo', 'entendi',
  'legal', 'show', 'top', 'kkk', 'haha', 'oi', 'ola', 'olá', 'bom dia', 'boa tarde', 'boa noite', 'tchau', 'perfeito',
]);

const MIN_WORDS = 4;

function luhnValid(digits: string): boolean {
  let sum = 0;
  for (let index = 0; index < digits.length; index += 1) {
    let digit = Number(digits[digits.length - 1 - index]);
    if (index % 2 === 1) digit = digit * 2 > 9 ? digit * 2 - 9 : digit * 2;
    sum += digit;
  }
  return sum % 10 === 0;
}

function sensitiveKind(text: string): string | null {
  for (const [kind, pattern] of SENSITIVE) {
    const match = pattern.exec(text);
    if (!match) continue;
    if (kind === 'card_number' && !luhnValid(match[0].replace(/\D/g, ''))) continue;
    return kind;
  }
  return null;
}

const normalised = (text: string) => text.toLowerCase().replace(/[!?.,;:…]+/g, ' ').replace(/\s+/g, ' ').trim();

/** The decision for one text of one memory type (absent type: a conversation). */
export function decideMemory(text: string, memoryType = 'conversation'): PolicyDecision {
  const sensitive = sensitiveKind(text);
  if (sensitive) return { persist: false, event: 'BLOCKED_SENSITIVE', reason: 'sensitive_content', sensitive_match: sensitive };
  const plain = normalised(text);
  if (plain === '' || ACKNOWLEDGEMENTS.has(plain)) {
    return { persist: false, event: 'BLOCKED_TRIVIAL', reason: 'low_salience_acknowledgement', sensitive_match: null };
  }
  if (!STATED_BY_PERSON.has(memoryType) && plain.split(' ').length < MIN_WORDS) {
    return { persist: false, event: 'BLOCKED_TRIVIAL', reason: 'low_salience_short', sensitive_match: null };
  }
  return { persist: true, event: 'WRITTEN', reason: STATED_BY_PERSON.has(memoryType) ? 'stated_by_user' : 'salient', sensitive_match: null };
}
