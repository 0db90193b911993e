import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { startTestService, type TestService } from '../../test-support/service-fixture';
import { openSse, type SseStream } from '../../test-support/sse-reader';

let service: TestService;
const streams: SseStream[] = [];
beforeAll(async () => {
  service = await startTestService({ heartbeatMs: 200 });
});
afterAll(async () => {
  streams.forEach((stream) => stream.close());
  await service.close();
});

async function stream(token: string, origin?: string) {
  const opened = await openSse(`${service.base}/events/stream?token=${encodeURIComponent(token)}`, origin ? { Origin: origin } : {});
  streams.push(opened);
  return opened;
}

describe('event stream', () => {
  it('opens as an event stream for the app origin and confirms it is live', async () => {
    const account = await service.signUp();
    const events = await stream(account.token, 'orvel://app');
    expect(events.status).toBe(200);
    expect(events.headers.get('content-type')).toMatch(/^text\/event-stream/);
    expect(events.headers.get('access-control-allow-origin')).toBe('orvel://app');
    expect(await events.nextMessage()).toEqual({ event: 'stream-status', data: '{"state":"live"}', comment: false });
  });

  it("delivers a mutation to every stream of its owner and to nobody else's", async () => {
    const owner = await service.signUp();
    const other = await service.signUp();
    const [first, second, foreign] = [await stream(owner.token), await stream(owner.token), await stream(other.token)];
    for (const events of [first, second, foreign]) await events.nextMessage();

    await service.api('POST', '/board/cards', { token: owner.token, body: { title: 'Nova', difficulty: 1, list: 'To Do' } });
    for (const events of [first, second]) {
      const frame = await events.nextMessage();
      expect(frame?.event).toBe('message');
      expect(JSON.parse(frame!.data)).toMatchObject({ event_type: 'CARD', event: 'CREATED', metadata: { title: 'Nova', list: 'To Do' } });
    }
    // The other user's stream sees only heartbeats.
    const seen = [await foreign.nextMessage(), await foreign.nextMessage()];
    expect(seen.every((frame) => frame?.event === 'stream-status')).toBe(true);
  });

  it('keeps showing signs of life with heartbeat comments and status messages', async () => {
    const account = await service.signUp();
    const events = await stream(account.token);
    const frames = [await events.next(), await events.next(), await events.next()];
    expect(frames.some((frame) => frame?.comment)).toBe(true);
    expect(frames.filter((frame) => frame?.event === 'stream-status').length).toBeGreaterThanOrEqual(2);
  });

  it.each([['an unknown token', 'nope'], ['no token', '']])('answers %s with auth-expired and ends', async (_case, token) => {
    const events = await stream(token);
    expect((await events.nextMessage())?.event).toBe('auth-expired');
    expect(await events.next()).toBeUndefined();
  });

  it('tells an open stream when its token is expired, and ends it', async () => {
    const account = await service.signUp();
    const events = await stream(account.token);
    await events.nextMessage();
    await service.api('POST', '/test-controls/expire-token', { body: { token: account.token } });
    let frame = await events.nextMessage();
    while (frame?.event === 'stream-status') frame = await events.nextMessage();
    expect(frame?.event).toBe('auth-expired');
    expect(await events.next()).toBeUndefined();
  });

  it('notices on the next heartbeat a token that expired without a control call', async () => {
    const account = await service.signUp();
    const events = await stream(account.token);
    await events.nextMessage();
    service.db.prepare('UPDATE tokens SET expires_at = 0 WHERE user_id = ?').run(account.user_id);
    let frame = await events.nextMessage();
    while (frame?.event === 'stream-status') frame = await events.nextMessage();
    expect(frame?.event).toBe('auth-expired');
  });
});
