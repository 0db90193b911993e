// Calendar dates as a person in Brazil writes them (dd/mm/aaaa), against the YYYY-MM-DD the service takes.

/** "2027-04-01" → "01/04/2027"; anything else → "". */
export function isoToBr(iso: string): string {
  const match = /^(\d{4})-(\d{2})-(\d{2})$/.exec(iso);
  return match ? `${match[3]}/${match[2]}/${match[1]}` : '';
}

/** Keeps the digits typed and puts the slashes where they belong: "0104" → "01/04". */
export function maskBrDate(typed: string): string {
  const digits = typed.replace(/\D/g, '').slice(0, 8);
  return [digits.slice(0, 2), digits.slice(2, 4), digits.slice(4)].filter(Boolean).join('/');
}

/** "01/04/2027" → "2027-04-01"; "" → "" (no date); an incomplete or impossible date → null. */
export function brToIso(text: string): string | null {
  if (text.trim() === '') return '';
  const match = /^(\d{2})\/(\d{2})\/(\d{4})$/.exec(text.trim());
  if (!match) return null;
  const [, day, month, year] = match;
  const iso = `${year}-${month}-${day}`;
  const parsed = new Date(`${iso}T00:00:00Z`);
  return !Number.isNaN(parsed.getTime()) && parsed.toISOString().startsWith(iso) ? iso : null;
}
