import type { StreamStatus } from '../../foundation/live/live-event';
import { assistantReach } from './assistant-reach';

describe('assistantReach', () => {
  it.each<[boolean | null, StreamStatus, ReturnType<typeof assistantReach>]>([
    [true, 'live', 'online'],
    [true, 'reconnecting', 'reconnecting'],
    [true, 'degraded', 'unavailable'],
    [false, 'live', 'unavailable'],
    [null, 'connecting', null],
    [null, 'reconnecting', 'reconnecting'],
    [true, 'connecting', 'online'],
    [true, 'off', 'online'],
  ])('poll %s with the stream %s reads %s', (online, stream, reach) => {
    expect(assistantReach(online, stream)).toBe(reach);
  });
});
