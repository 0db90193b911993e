// What the bytes of an uploaded file say about it as a PDF, before any tool reads it.

export const isPdf = (bytes: Buffer) => bytes.subarray(0, 5).toString('latin1') === '%PDF-';

/** A PDF whose trailer names a security handler: readers need a password (or refuse) to open it. */
export const hasSecurityHandler = (bytes: Buffer) => /\/Encrypt\s*(?:\d+\s+\d+\s+R|<<)/.test(bytes.toString('latin1'));

export const PASSWORD_PROTECTED = 'O PDF está protegido por senha.';
export const REMOVE_PASSWORD = 'Salve uma cópia sem senha e envie de novo.';
