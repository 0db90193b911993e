import type { IncomingMessage } from 'node:http';
import busboy from 'busboy';
import { formatCount } from '../../../ui/foundation/limits/field-limits';
import { HttpError, invalid } from './http-error';

export type UploadedFile = { field: string; filename: string; mimeType: string; bytes: Buffer; fields: Record<string, string> };

export const isMultipart = (req: IncomingMessage) => /^multipart\/form-data/i.test(req.headers['content-type'] ?? '');

/** Reads the one file part named `field` (and the form's text fields) from a multipart form; a larger file is refused whole. */
export function readMultipartFile(req: IncomingMessage, field: string, maxBytes: number): Promise<UploadedFile> {
  if (!isMultipart(req)) {
    return Promise.reject(invalid([{ loc: ['body'], msg: 'Envie um formulário multipart.', type: 'multipart_type' }]));
  }
  return new Promise((resolve, reject) => {
    let parser: busboy.Busboy;
    try {
      // Browsers write file names as raw UTF-8 in the part headers; busboy reads them as latin1 unless told.
      parser = busboy({ headers: req.headers, defParamCharset: 'utf8', defCharset: 'utf8', limits: { files: 1, fileSize: maxBytes, fields: 10 } });
    } catch {
      reject(invalid([{ loc: ['body'], msg: 'Formulário multipart inválido.', type: 'multipart_invalid' }]));
      return;
    }
    let found: UploadedFile | undefined;
    let failure: HttpError | undefined;
    const fields: Record<string, string> = {};
    parser.on('field', (name, value) => {
      fields[name] = value;
    });
    parser.on('file', (name, stream, info) => {
      const chunks: Buffer[] = [];
      stream.on('data', (chunk: Buffer) => chunks.push(chunk));
      stream.on('limit', () => {
        failure = new HttpError(413, `O arquivo pode ter no máximo ${formatCount(Math.floor(maxBytes / (1024 * 1024)))} MB.`);
      });
      stream.on('close', () => {
        if (name === field && !found) {
          found = { field: name, filename: info.filename || 'arquivo', mimeType: info.mimeType, bytes: Buffer.concat(chunks), fields };
        }
      });
    });
    parser.on('error', () => reject(invalid([{ loc: ['body'], msg: 'Formulário multipart inválido.', type: 'multipart_invalid' }])));
    parser.on('close', () => {
      if (failure) reject(failure);
      else if (!found) reject(invalid([{ loc: ['body', field], msg: `${field}: campo obrigatório.`, type: 'missing' }]));
      else resolve(found);
    });
    req.pipe(parser);
  });
}
