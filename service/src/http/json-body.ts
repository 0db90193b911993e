import type { IncomingMessage } from 'node:http';
import { HttpError } from './http-error';

export const MAX_BODY_BYTES = 1024 * 1024;

/** Reads a JSON body; an empty body is undefined. Oversized or malformed bodies are refused. */
export async function readJsonBody(req: IncomingMessage): Promise<unknown> {
  const declared = Number(req.headers['content-length'] ?? 0);
  if (declared > MAX_BODY_BYTES) throw new HttpError(413, 'Corpo da requisição grande demais.');
  const chunks: Buffer[] = [];
  let size = 0;
  for await (const chunk of req as AsyncIterable<Buffer>) {
    size += chunk.length;
    if (size > MAX_BODY_BYTES) throw new HttpError(413, 'Corpo da requisição grande demais.');
    chunks.push(chunk);
  }
  const text = Buffer.concat(chunks).toString('utf8');
  if (text.trim() === '') return undefined;
  try {
    return JSON.parse(text);
  } catch {
    throw new HttpError(422, [{ loc: ['body'], msg: 'JSON inválido.', type: 'json_invalid' }]);
  }
}
