import { dispatchUnauthorized } from '../../foundation/api/api-error';
import type { OpenCall } from './run-request';

/** A refused speech request: `status` decides whether reading aloud switches off. */
export class SpeechRefused extends Error {
  constructor(
    message: string,
    readonly status: number,
  ) {
    super(message);
  }
}

/** The spoken audio of a text; a refusal carries the service's text detail, else "TTS HTTP {status}". */
export async function fetchSpeech(open: OpenCall, text: string): Promise<Blob> {
  const { response } = await open('/chat/tts', { method: 'POST', body: JSON.stringify({ text }) });
  if (response.ok) return response.blob();
  if (response.status === 401) dispatchUnauthorized();
  let detail: unknown;
  try {
    detail = ((await response.json()) as { detail?: unknown })?.detail;
  } catch {
    detail = undefined;
  }
  throw new SpeechRefused(typeof detail === 'string' ? detail : `TTS HTTP ${response.status}`, response.status);
}
