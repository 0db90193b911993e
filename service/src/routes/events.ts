import type { RouteModule } from './route-module';
import { STREAMING } from '../http/router';
import { endWithExpiry, namedEvent } from '../events/event-hub';
import { tokenDigest } from '../auth/token-store';
import { requireUser } from '../auth/require-user';
import { EVENT_CATEGORIES, readRecentEvents, type EventCategory } from '../events/event-log';
import { choice, parseValue, wholeNumber } from '../http/validation';

const CATEGORIES = Object.keys(EVENT_CATEGORIES) as EventCategory[];
const numberOr = (value: string | null, fallback: number) => (value === null ? fallback : Number(value));

export const eventRoutes: RouteModule = (router, ctx) => {
  // The token travels in the query: an event source cannot send headers.
  router.get('/events/stream', ({ query, res, req }) => {
    res.writeHead(200, {
      'Content-Type': 'text/event-stream; charset=utf-8',
      'Cache-Control': 'no-cache, no-transform',
      Connection: 'keep-alive',
      'X-Accel-Buffering': 'no',
    });
    const digest = tokenDigest(query.get('token') ?? '');
    const userId = ctx.tokens.userFor(digest);
    // A refused token is answered inside the stream, so the client signs out instead of retrying forever.
    if (!userId) {
      endWithExpiry(res);
      return STREAMING;
    }
    res.write(namedEvent('stream-status', { state: 'live' }));
    const unsubscribe = ctx.hub.subscribe(userId, digest, res);
    // The heartbeat is also how a token that expired by age is noticed on an idle stream.
    const heartbeat = setInterval(() => {
      if (ctx.tokens.userFor(digest) !== userId) return endWithExpiry(res);
      res.write(`: heartbeat\n\n${namedEvent('stream-status', { state: 'live' })}`);
    }, ctx.options.heartbeatMs);
    const stop = () => {
      clearInterval(heartbeat);
      unsubscribe();
    };
    req.on('close', stop);
    res.on('close', stop);
    return STREAMING;
  });

  router.get('/events/recent', (request) => {
    const userId = requireUser(ctx, request);
    const { query } = request;
    const category = query.get('category');
    return readRecentEvents(ctx.db, userId, {
      days: parseValue(numberOr(query.get('days'), 14), wholeNumber({ min: 1, max: 90 }), ['query', 'days']),
      limit: parseValue(numberOr(query.get('limit'), 80), wholeNumber({ min: 1, max: 500 }), ['query', 'limit']),
      category: category ? parseValue(category, choice(CATEGORIES), ['query', 'category']) : undefined,
    });
  });
};
