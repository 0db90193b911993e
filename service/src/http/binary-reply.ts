import type { ServerResponse } from 'node:http';
import { STREAMING } from './router';

/** Writes a file as the whole response; the handler returns what this returns. */
export function sendBytes(res: ServerResponse, bytes: Buffer, contentType: string): typeof STREAMING {
  res.writeHead(200, { 'Content-Type': contentType, 'Content-Length': bytes.length, 'Cache-Control': 'private, max-age=3600' });
  res.end(bytes);
  return STREAMING;
}
