import type { ServerResponse } from 'node:http';
import type { RouteModule } from './route-module';
import { requireUser } from '../auth/require-user';
import { HttpError, notFound } from '../http/http-error';
import { readMultipartFile } from '../http/multipart-body';
import { reply, STREAMING } from '../http/router';
import { field, flag, listOf, optional, parseBody, parseValue, text, wholeNumber, type Rule } from '../http/validation';
import { speakToWav } from '../media/speech-wav';
import { sql } from '../store/statements';
import { spokenText } from '../domain/papers/lecture-writer';
import { ingestPaper, MAX_PAPER_BYTES, regenerateLecture } from '../domain/papers/paper-intake';
import { createPdfLink, pageImage, pdfLinkUser } from '../domain/papers/paper-pages';
import { answerPaper, createConceptTrack } from '../domain/papers/paper-progress';
import { lectureOf, LEVELS, listPapers, ownedPaper, paperPdf, paperView } from '../domain/papers/paper-store';
import { askZoom, ownedZoom, saveZoom, ZOOM_KINDS } from '../domain/papers/paper-zoom';
import { zoomFlashcard } from '../domain/papers/paper-review-items';
import { arxivId, arxivStandIn } from '../domain/papers/stand-in-papers';
import { annotationList } from '../domain/papers/user-annotations';

const level = () => wholeNumber({ oneOf: LEVELS });
const fraction = (): Rule<number> => ({
  optional: false,
  check: (value) =>
    typeof value === 'number' && Number.isFinite(value) && value >= 0 && value <= 1
      ? { ok: true, value }
      : { ok: false, msg: 'deve ser um número entre 0 e 1.', type: 'float_type' },
});
const rect = () => listOf(fraction(), { min: 4, max: 4 }) as Rule<[number, number, number, number]>;

function sendBinary(res: ServerResponse, type: string, bytes: Buffer, extra: Record<string, string> = {}): typeof STREAMING {
  res.writeHead(200, { 'Content-Type': type, 'Content-Length': bytes.length, 'Cache-Control': 'private, no-store', ...extra });
  res.end(bytes);
  return STREAMING;
}

/** A file name safe inside a Content-Disposition header. */
const headerFilename = (name: string) => name.replace(/[^\w.\- ]+/g, '_').slice(0, 120) || 'paper.pdf';
/** The exact name for readers that take RFC 5987's form, beside the plain one for the others. */
const exactFilename = (name: string) => encodeURIComponent(name).replace(/['()*]/g, (c) => `%${c.charCodeAt(0).toString(16).toUpperCase()}`);

export const paperRoutes: RouteModule = (router, ctx) => {
  router.get('/paper-reviews', (request) => listPapers(ctx.db, requireUser(ctx, request)));

  router.get('/paper-reviews/{id}', (request) => {
    const userId = requireUser(ctx, request);
    return paperView(ctx.db, ownedPaper(ctx.db, userId, request.params.id));
  });

  router.post('/paper-reviews/upload', async (request) => {
    const userId = requireUser(ctx, request);
    const file = await readMultipartFile(request.req, 'file', MAX_PAPER_BYTES);
    const fields = parseBody(
      { ...file.fields, level: file.fields.level === undefined ? undefined : Number(file.fields.level) },
      { title: optional(field('paperTitle', { trim: true })), level: optional(level()), force_new: optional(text()) },
    );
    const result = await ingestPaper(ctx.db, userId, {
      bytes: file.bytes,
      filename: file.filename,
      title: fields.title,
      level: fields.level ?? 5,
      forceNew: fields.force_new === 'true',
      sourceKind: 'upload',
    });
    return reply(result.created ? 201 : 200, paperView(ctx.db, ownedPaper(ctx.db, userId, result.id)));
  });

  router.post('/paper-reviews/arxiv', async (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { arxiv: field('arxivId', { trim: true }), level: optional(level()), force_new: optional(flag()) });
    const id = arxivId(input.arxiv);
    const article = arxivStandIn(id);
    const result = await ingestPaper(ctx.db, userId, {
      bytes: article.bytes,
      filename: article.filename,
      title: article.title,
      level: input.level ?? 5,
      forceNew: input.force_new ?? false,
      sourceKind: 'arxiv',
      arxivId: id,
      knownPages: article.pages,
    });
    return reply(result.created ? 201 : 200, paperView(ctx.db, ownedPaper(ctx.db, userId, result.id)));
  });

  router.patch('/paper-reviews/{id}', (request) => {
    const userId = requireUser(ctx, request);
    const patch = parseBody(request.body, { title: optional(text({ min: 1, max: 300, trim: true })) });
    ownedPaper(ctx.db, userId, request.params.id);
    if (patch.title) sql(ctx.db, 'UPDATE paper_reviews SET title = ? WHERE id = ?').run(patch.title, request.params.id);
    return paperView(ctx.db, ownedPaper(ctx.db, userId, request.params.id));
  });

  router.delete('/paper-reviews/{id}', (request) => {
    const userId = requireUser(ctx, request);
    ownedPaper(ctx.db, userId, request.params.id);
    sql(ctx.db, 'DELETE FROM paper_reviews WHERE id = ?').run(request.params.id);
    return reply(204);
  });

  router.post('/paper-reviews/{id}/regenerate', async (request) => {
    const userId = requireUser(ctx, request);
    await regenerateLecture(ctx.db, userId, request.params.id);
    return paperView(ctx.db, ownedPaper(ctx.db, userId, request.params.id));
  });

  router.get('/paper-reviews/{id}/pages/{file}', async (request) => {
    const userId = requireUser(ctx, request);
    const match = /^(\d{1,5})\.png$/.exec(request.params.file);
    if (!match) throw notFound('Página');
    const scale = request.query.has('scale') ? parseValue(Number(request.query.get('scale')), wholeNumber({ min: 1, max: 3 }), ['query', 'scale']) : 2;
    const png = await pageImage(ctx.db, userId, request.params.id, Number(match[1]), scale);
    if (!png) throw notFound('Imagem da página');
    return sendBinary(request.res, 'image/png', png);
  });

  router.post('/paper-reviews/{id}/pdf-link', (request) => createPdfLink(ctx.db, requireUser(ctx, request), request.params.id));

  router.get('/paper-reviews/{id}/pdf', (request) => {
    const link = request.query.get('link');
    const userId = link ? pdfLinkUser(ctx.db, request.params.id, link) : requireUser(ctx, request);
    if (!userId) throw notFound('Link do PDF');
    const { pdf, filename } = paperPdf(ctx.db, userId, request.params.id);
    return sendBinary(request.res, 'application/pdf', pdf, { 'Content-Disposition': `inline; filename="${headerFilename(filename)}"; filename*=UTF-8''${exactFilename(filename)}` });
  });

  router.patch('/paper-reviews/{id}/annotations', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, { user_annotations: annotationList() });
    ownedPaper(ctx.db, userId, request.params.id);
    sql(ctx.db, 'UPDATE paper_reviews SET user_annotations = ? WHERE id = ?').run(JSON.stringify(input.user_annotations), request.params.id);
    return { user_annotations: input.user_annotations };
  });

  router.post('/paper-reviews/{id}/zoom', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      section_id: optional(text({ max: 200 })),
      parent_zoom_id: optional(text({ max: 200 })),
      zoom_kind: optional(text({ max: 40 })),
      concept_name: optional(text({ max: 300, trim: true })),
      excerpt: optional(field('zoomExcerpt', { trim: true })),
      question: optional(field('zoomQuestion', { trim: true })),
      page_number: optional(wholeNumber({ min: 1, max: 100_000 })),
      pdf_rect: optional(rect()),
    });
    if (!input.concept_name && !input.excerpt) {
      throw new HttpError(422, 'Informe o trecho ou o conceito.');
    }
    return reply(
      201,
      askZoom(ctx.db, userId, request.params.id, {
        section_id: input.section_id ?? '',
        parent_zoom_id: input.parent_zoom_id || null,
        zoom_kind: (ZOOM_KINDS as readonly string[]).includes(input.zoom_kind ?? '') ? (input.zoom_kind as string) : 'explain',
        concept_name: input.concept_name ?? '',
        excerpt: input.excerpt ?? '',
        question: input.question ?? '',
        page_number: input.page_number ?? 1,
        pdf_rect: input.pdf_rect ?? null,
      }),
    );
  });

  router.post('/paper-reviews/zooms/{zoom}/review-item', (request) => {
    const userId = requireUser(ctx, request);
    const { record } = ownedZoom(ctx.db, userId, request.params.zoom);
    if (record.review_item_id) return { item_id: record.review_item_id };
    const itemId = zoomFlashcard(ctx.db, userId, record);
    saveZoom(ctx.db, { ...record, review_item_id: itemId });
    return { item_id: itemId };
  });

  router.post('/paper-reviews/{id}/create-track', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      concept_name: text({ min: 1, max: 120, trim: true }),
      // A track made from a zoom explains itself with the zoom's excerpt.
      why_needed: optional(field('zoomExcerpt', { trim: true })),
      domain: optional(text({ max: 200, trim: true })),
      zoom_id: optional(text({ max: 200 })),
      level: optional(wholeNumber({ min: 1, max: 10 })),
    });
    return reply(
      201,
      createConceptTrack(ctx, userId, request.params.id, {
        concept_name: input.concept_name,
        why_needed: input.why_needed ?? '',
        domain: input.domain ?? '',
        zoom_id: input.zoom_id || null,
        level: input.level ?? 4,
      }),
    );
  });

  router.post('/paper-reviews/{id}/answer', (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      answers: listOf(wholeNumber({ min: -1, max: 50 }), { max: 200 }),
      study_seconds: optional(wholeNumber({ min: 0, max: 7 * 24 * 3600 })),
    });
    return answerPaper(ctx, userId, request.params.id, input.answers, input.study_seconds ?? 60);
  });

  router.post('/paper-reviews/{id}/tts', async (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      section_index: optional(wholeNumber({ min: 0, max: 1000 })),
      step_index: optional(wholeNumber({ min: 0, max: 1000 })),
      zoom_id: optional(text({ max: 200 })),
    });
    const paper = ownedPaper(ctx.db, userId, request.params.id);
    let speech: string;
    if (input.zoom_id) {
      const zoom = ownedZoom(ctx.db, userId, input.zoom_id);
      if (zoom.paperId !== paper.id) throw notFound('Zoom');
      speech = zoom.record.answer_md;
    } else {
      const section = lectureOf(paper)?.sections[input.section_index ?? 0];
      if (!section) throw notFound('Seção');
      const step = section.presentation_steps[input.step_index ?? 0];
      if (!step && (input.step_index ?? 0) > 0) throw notFound('Passo');
      speech = step?.speech_md || section.key_takeaway || section.professor_md;
    }
    return sendBinary(request.res, 'audio/wav', await speakToWav(spokenText(speech)));
  });
};
