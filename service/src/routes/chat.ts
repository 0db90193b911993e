import type { RouteModule } from './route-module';
import type { Rule } from '../http/validation';
import { bearerToken, requireUser } from '../auth/require-user';
import { tokenDigest } from '../auth/token-store';
import { listOf, parseBody, text } from '../http/validation';
import { STREAMING } from '../http/router';
import { playAgentRun } from '../domain/agent/agent-run';
import { rememberConversation } from '../domain/activity-memories';
import { conversationTitle } from '../domain/agent/chat-title';
import { speakToWav } from '../media/speech-wav';

type ChatMessage = { role: string; content: string };

const MAX_MESSAGE_CHARS = 20_000;

const chatMessage: Rule<ChatMessage> = {
  optional: false,
  check(value) {
    if (typeof value !== 'object' || value === null) return { ok: false, msg: 'deve ser um objeto.', type: 'model_type' };
    const { role, content } = value as Record<string, unknown>;
    if (role !== 'user' && role !== 'assistant') return { ok: false, msg: 'role deve ser user ou assistant.', type: 'enum' };
    if (typeof content !== 'string' || content.length > MAX_MESSAGE_CHARS) {
      return { ok: false, msg: `content deve ser um texto de até ${MAX_MESSAGE_CHARS} caracteres.`, type: 'string_type' };
    }
    return { ok: true, value: { role, content } };
  },
};

export const chatRoutes: RouteModule = (router, ctx) => {
  router.get('/chat/status', (request) => {
    requireUser(ctx, request);
    return { online: true };
  });

  router.get('/chat/tts/status', (request) => {
    requireUser(ctx, request);
    return { enabled: true };
  });

  router.post('/chat/title', (request) => {
    requireUser(ctx, request);
    const input = parseBody(request.body, { user_text: text({ max: MAX_MESSAGE_CHARS }), assistant_text: text({ max: 200_000 }) });
    return { title: conversationTitle(input.user_text, input.assistant_text) };
  });

  router.post('/chat/tts', async (request) => {
    requireUser(ctx, request);
    const input = parseBody(request.body, { text: text({ min: 1, max: MAX_MESSAGE_CHARS, trim: true }) });
    const wav = await speakToWav(input.text);
    request.res.writeHead(200, { 'Content-Type': 'audio/wav', 'Content-Length': wav.length, 'Cache-Control': 'no-store' });
    request.res.end(wav);
    return STREAMING;
  });

  // The run answers as an event stream; the earlier turns of the thread stay with the client.
  router.post('/chat/agui', async (request) => {
    const userId = requireUser(ctx, request);
    const input = parseBody(request.body, {
      threadId: text({ min: 1, max: 200 }),
      runId: text({ min: 1, max: 200 }),
      messages: listOf(chatMessage, { min: 1, max: 200 }),
    });
    const last = input.messages[input.messages.length - 1];
    if (last.role === 'user') rememberConversation(ctx, userId, last.content);
    const digest = tokenDigest(bearerToken(request) ?? '');
    const { res } = request;
    res.writeHead(200, {
      'Content-Type': 'text/event-stream; charset=utf-8',
      'Cache-Control': 'no-cache, no-transform',
      'X-Accel-Buffering': 'no',
    });
    let closed = false;
    res.on('close', () => (closed = true));
    await playAgentRun(
      ctx,
      {
        userId,
        threadId: input.threadId,
        runId: input.runId,
        message: last.role === 'user' ? last.content : '',
        guided: request.query.get('mestre') === '1',
        stillSignedIn: () => ctx.tokens.userFor(digest) === userId,
      },
      { write: (frame) => res.write(frame), closed: () => closed || res.destroyed },
    );
    res.end();
    return STREAMING;
  });
};
