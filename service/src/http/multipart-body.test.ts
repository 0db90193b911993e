import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { minimalPdf } from '../../test-support/minimal-pdf';
import { uploadSource } from '../../test-support/study-steps';

const session = serviceWithFreshUser();

describe('multipart bodies', () => {
  it('keeps accented and emoji file names and text fields exactly as sent', async () => {
    const { call } = session;
    const track = (await call('POST', `/study/tracks/${session.user.user_id}`, { title: 'Álgebra' })).body.id;
    const name = 'Introdução à álgebra 🧮.txt';
    const source = await uploadSource(session.service, session.user.token, track, name, 'Logaritmo é o expoente.');
    expect(source.body.title).toBe(name);
    expect((await call('GET', `/study/tracks/by-id/${track}/sources`)).body.sources[0].title).toBe(name);

    const form = new FormData();
    form.append('file', new Blob([minimalPdf(['Resumo'])]), 'Revisão crítica — ação 🎯.pdf');
    form.append('title', 'Atenção é tudo: São Paulo 🎯');
    form.append('level', '5');
    const response = await fetch(`${session.service.base}/paper-reviews/upload`, {
      method: 'POST',
      headers: { Authorization: `Bearer ${session.user.token}` },
      body: form,
    });
    expect(response.status).toBe(201);
    const paper = (await response.json()) as { id: string; title: string };
    expect(paper.title).toBe('Atenção é tudo: São Paulo 🎯');
    const pdf = await fetch(`${session.service.base}/paper-reviews/${paper.id}/pdf`, { headers: { Authorization: `Bearer ${session.user.token}` } });
    const disposition = pdf.headers.get('content-disposition') ?? '';
    expect(decodeURIComponent(/filename\*=UTF-8''(.+)$/.exec(disposition)?.[1] ?? '')).toBe('Revisão crítica — ação 🎯.pdf');
  });
});
