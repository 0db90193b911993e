// Loopback benchmark of the local service: a bounded burst of authenticated board reads and the
// fan-out of live events to many open streams, each beside a trivial /auth/config read of the same run.
// Run: npx tsx bench/service/service-bench.ts [--requests N] [--concurrency N] [--streams N] [--events N]
import { parseArgs } from 'node:util';
import { launchLocalService } from '../../service/test-support/launch-local-service';
import { openSse } from '../../service/test-support/sse-reader';
import { createApiClient } from '../../service/test-support/api-client';

const { values } = parseArgs({
  options: {
    requests: { type: 'string', default: '3000' },
    concurrency: { type: 'string', default: '16' },
    streams: { type: 'string', default: '50' },
    events: { type: 'string', default: '100' },
  },
});
const REQUESTS = Number(values.requests);
const CONCURRENCY = Number(values.concurrency);
const STREAMS = Number(values.streams);
const EVENTS = Number(values.events);
const READ_P99_GOAL_MS = 20;

type Figures = { rps: number; p50: number; p99: number };

const percentile = (sorted: number[], share: number) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))];
function figures(latencies: number[], elapsedMs: number): Figures {
  const sorted = [...latencies].sort((a, b) => a - b);
  return { rps: (latencies.length / elapsedMs) * 1000, p50: percentile(sorted, 0.5), p99: percentile(sorted, 0.99) };
}

const ROUNDS = 10;

/** `count` requests, CONCURRENCY at a time, each timed from send to the end of its body. */
async function burst(url: string, headers: Record<string, string>, count: number, latencies: number[]): Promise<number> {
  let issued = 0;
  const started = performance.now();
  const worker = async () => {
    while (issued < count) {
      issued += 1;
      const sent = performance.now();
      const response = await fetch(url, { headers });
      await response.arrayBuffer();
      if (!response.ok) throw new Error(`${url} answered ${response.status}`);
      latencies.push(performance.now() - sent);
    }
  };
  await Promise.all(Array.from({ length: CONCURRENCY }, worker));
  return performance.now() - started;
}

/** Both reads in alternating rounds, so a busy machine weighs on each alike. */
async function compareReads(baselineUrl: string, boardUrl: string, headers: Record<string, string>) {
  const runs = { baseline: { latencies: [] as number[], ms: 0 }, board: { latencies: [] as number[], ms: 0 } };
  for (let round = 0; round < ROUNDS; round += 1) {
    runs.baseline.ms += await burst(baselineUrl, {}, REQUESTS / ROUNDS, runs.baseline.latencies);
    runs.board.ms += await burst(boardUrl, headers, REQUESTS / ROUNDS, runs.board.latencies);
  }
  return { baseline: figures(runs.baseline.latencies, runs.baseline.ms), board: figures(runs.board.latencies, runs.board.ms) };
}

const show = (name: string, f: Figures, unit = 'req/s') =>
  console.log(`${name.padEnd(34)} ${f.rps.toFixed(0).padStart(7)} ${unit.padEnd(12)} p50 ${f.p50.toFixed(2)} ms   p99 ${f.p99.toFixed(2)} ms`);

async function main() {
  const service = launchLocalService(['--port', '0']);
  const base = `${await service.ready}/api/v1`;
  try {
    const api = createApiClient(base);
    const signup = (
      await api('POST', '/auth/signup', { body: { email: `bench${Date.now()}@example.org`, password: 'senha do benchmark', name: 'Bench' } })
    ).body as { token: string };
    const auth = { Authorization: `Bearer ${signup.token}` };
    const cardIds: string[] = [];
    for (let index = 0; index < 20; index += 1) {
      const list = ['To Do', 'Doing', 'Done'][index % 3];
      const created = await api('POST', '/board/cards', { token: signup.token, body: { title: `Cartão ${index}`, difficulty: 1, list } });
      if (created.status !== 201) break; // energy ran out: the board is big enough
      cardIds.push(created.body.card.id);
    }

    // Warm up both paths so neither pays for first-use compilation.
    await Promise.all([fetch(`${base}/auth/config`).then((r) => r.text()), fetch(`${base}/board`, { headers: auth }).then((r) => r.text())]);
    const { baseline, board: boardReads } = await compareReads(`${base}/auth/config`, `${base}/board`, auth);

    const streams = await Promise.all(
      Array.from({ length: STREAMS }, () => openSse(`${base}/events/stream?token=${encodeURIComponent(signup.token)}`)),
    );
    await Promise.all(streams.map((stream) => stream.nextMessage()));
    const deliveries: number[] = [];
    const started = performance.now();
    for (let index = 0; index < EVENTS; index += 1) {
      const sent = performance.now();
      await api('PATCH', `/board/cards/${cardIds[index % cardIds.length]}`, { token: signup.token, body: { desc: `nota ${index}` } });
      await Promise.all(
        streams.map(async (stream) => {
          for (;;) {
            const frame = await stream.nextMessage(10_000);
            if (!frame || frame.event === 'message') break;
          }
          deliveries.push(performance.now() - sent);
        }),
      );
    }
    const fanOut = figures(deliveries, performance.now() - started);
    streams.forEach((stream) => stream.close());

    console.log(`local service on loopback: ${REQUESTS} requests x ${CONCURRENCY} in flight; ${EVENTS} events to ${STREAMS} streams`);
    show('GET /auth/config (baseline)', baseline);
    show('GET /board (authenticated)', boardReads);
    show('event fan-out (change to stream)', fanOut, 'deliveries/s');
    console.log(`board read p99 / baseline p99: ${(boardReads.p99 / baseline.p99).toFixed(2)}x`);
    console.log(`board read throughput / baseline: ${(boardReads.rps / baseline.rps).toFixed(2)}x`);
    console.log(`board read p99 goal (< ${READ_P99_GOAL_MS} ms): ${boardReads.p99 < READ_P99_GOAL_MS ? 'met' : 'MISSED'}`);
  } finally {
    await service.stop();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
