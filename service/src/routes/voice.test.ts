import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { toneWav } from '../media/speech-wav';

const session = serviceWithFreshUser();

/** Sends a recording as the app does: one part "audio" named "voice". */
async function transcribe(bytes: Buffer, { field = 'audio', token = session.user.token }: { field?: string; token?: string } = {}) {
  const form = new FormData();
  form.append(field, new Blob([bytes]), 'voice');
  const response = await fetch(`${session.service.base}/voice/transcribe`, { method: 'POST', headers: { Authorization: `Bearer ${token}` }, body: form });
  return { status: response.status, body: (await response.json()) as { text?: string; detail?: unknown } };
}

const container = (head: string | number[], size: number) => Buffer.concat([Buffer.from(typeof head === 'string' ? Buffer.from(head, 'latin1') : head), Buffer.alloc(size)]);
const silence = () => {
  const wav = toneWav(0.5);
  wav.fill(0, 44);
  return wav;
};

describe('voice transcription', () => {
  it.each([
    ['a WAV recording', toneWav(1)],
    ['a WebM recording', container([0x1a, 0x45, 0xdf, 0xa3], 8 * 1024)],
    ['an Ogg recording', container('OggS', 8 * 1024)],
    ['an MP4 recording', container('\0\0\0\x20ftypM4A ', 8 * 1024)],
  ])('writes %s down in pt-BR, the same text every time', async (_, audio) => {
    const first = await transcribe(audio);
    expect(first.status).toBe(200);
    expect(first.body).toMatchObject({ text: expect.stringMatching(/^[A-ZÁÉÍÓÚ].*[.?]$/), language: 'pt-BR' });
    expect((await transcribe(audio)).body.text).toBe(first.body.text);
  });

  it('hears nothing in silence and says so with an empty text, not an error', async () => {
    expect(await transcribe(silence())).toMatchObject({ status: 200, body: { text: '' } });
  });

  it.each([
    ['text', Buffer.from('isto não é áudio '.repeat(200)), 'audio_not_audio'],
    ['an image', container('\x89PNG\r\n\x1a\n', 4096), 'audio_not_audio'],
    ['a recording of a blink', container('OggS', 100), 'audio_too_short'],
  ])('refuses %s with 422 and says why', async (_, bytes, type) => {
    const refused = await transcribe(bytes);
    expect(refused.status).toBe(422);
    expect(refused.body.detail).toEqual([{ loc: ['body', 'audio'], msg: expect.stringMatching(/^audio: /), type }]);
  });

  it('asks for the "audio" part, a session, and a recording under the size the app sends', async () => {
    expect((await transcribe(toneWav(1), { field: 'file' })).status).toBe(422);
    expect((await transcribe(toneWav(1), { token: 'nao-vale' })).status).toBe(401);
    const huge = await transcribe(container('OggS', 17 * 1024 * 1024));
    expect(huge.status).toBe(413);
    expect(typeof huge.body.detail).toBe('string');
  });
});
