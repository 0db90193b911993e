// Measures, in the browser, a long answer streamed through the conversation's own run pipeline
// (frame reader, event application, once-per-frame view updates, message list) against the same
// answer drawn at once, and the long tasks the streaming causes.
import { useEffect, useMemo } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import type { OpenedResponse } from '../../../ui/foundation/api/transport';
import type { ChatMessage } from '../../../ui/work/architect/conversation-types';
import { MessageList } from '../../../ui/work/architect/message-list';
import type { MessageActions } from '../../../ui/work/architect/message-view';
import { streamRun, type OpenCall } from '../../../ui/work/architect/run-request';
import { applyRunEvent } from '../../../ui/work/architect/run-events';
import { useRun } from '../../../ui/work/architect/use-run';
import { useThreads } from '../../../ui/work/architect/use-threads';
import '../../../ui/work/architect/architect.css';

const DELTAS = 2000;
const ROUNDS = 15;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
const noop = () => undefined;
const actions: MessageActions = { speechEnabled: true, onListen: noop, onRetry: noop, onOpenBoard: noop };

// Answer lines in the shapes the rich reply renderer knows, so each redraw parses real work.
const LINES = ['Aqui está o plano da semana, passo a passo:', '- (3) Revisar capítulo [Doing]', 'Energia: `██████░░░░` 60/100 (60%)', '**Dica:** estude em blocos curtos.'];
function deltasOf(round: number): string[] {
  return Array.from({ length: DELTAS }, (_, i) => (i % 12 === 11 ? `${LINES[(i + round) % LINES.length]}\n` : `palavra${i % 7} `));
}

// Network chunks arrive as separate tasks; a message channel yields between them without timer clamping.
const channel = new MessageChannel();
const queue: (() => void)[] = [];
channel.port1.onmessage = () => queue.shift()?.();
const yieldTask = () => new Promise<void>((resolve) => {
  queue.push(resolve);
  channel.port2.postMessage(null);
});

/** A run answered at full speed: one frame per chunk, each chunk its own task. */
function streamingOpen(deltas: string[]): OpenCall {
  const encoder = new TextEncoder();
  return async () => {
    let index = -1;
    const body = new ReadableStream<Uint8Array>({
      async pull(controller) {
        await yieldTask();
        index += 1;
        if (index === 0) controller.enqueue(encoder.encode('data: {"type":"RUN_STARTED"}\n\n'));
        else if (index <= deltas.length) {
          controller.enqueue(encoder.encode(`data: ${JSON.stringify({ type: 'TEXT_MESSAGE_CONTENT', delta: deltas[index - 1] })}\n\n`));
        } else {
          controller.enqueue(encoder.encode('data: {"type":"RUN_FINISHED"}\n\n'));
          controller.close();
        }
      },
    });
    return { response: new Response(body), current: () => true } satisfies OpenedResponse;
  };
}

function Streamed({ deltas, onDone }: { deltas: string[]; onDone: () => void }) {
  const threads = useThreads(null);
  const open = useMemo(() => streamingOpen(deltas), [deltas]);
  const run = useRun(threads, open, onDone, noop);
  const { start } = run;
  const threadId = threads.view.threadId;
  useEffect(() => {
    const sent: ChatMessage = { id: 'u', role: 'user', content: 'Monte meu plano' };
    void start(threadId, false, [sent], sent);
  }, [start, threadId]);
  return <MessageList messages={threads.view.messages} actions={actions} playingId={null} running={run.live} onPrompt={noop} />;
}

function mount() {
  const host = document.createElement('div');
  host.className = 'architect-main';
  document.getElementById('stage')!.append(host);
  return { host, root: createRoot(host) };
}

/** Long tasks (over 50 ms) seen while `work` runs. */
async function longTasksDuring<T>(work: () => Promise<T>): Promise<{ result: T; longTasks: number[] }> {
  const longTasks: number[] = [];
  const observer = new PerformanceObserver((list) => list.getEntries().forEach((entry) => longTasks.push(entry.duration)));
  observer.observe({ type: 'longtask' });
  const result = await work();
  // Entries are delivered after the task that ended; let them arrive.
  await nextPaint();
  observer.disconnect();
  return { result, longTasks: longTasks.filter((duration) => duration > 50) };
}

async function timeStreamed(deltas: string[]): Promise<number> {
  localStorage.clear();
  const { host, root } = mount();
  const start = performance.now();
  await new Promise<void>((resolve) => root.render(<Streamed deltas={deltas} onDone={resolve} />));
  await nextPaint();
  const ms = performance.now() - start;
  if (!host.textContent?.includes(deltas.at(-1)!.trim())) throw new Error('the streamed answer did not arrive whole');
  root.unmount();
  host.remove();
  return ms;
}

/** The baseline's first half: the same stream read and applied, nothing drawn. */
async function deliver(deltas: string[]): Promise<{ ms: number; answer: ChatMessage }> {
  let answer: ChatMessage = { id: 'a', role: 'assistant', content: '', tools: [] };
  const start = performance.now();
  await streamRun(streamingOpen(deltas), { threadId: 't', runId: 'r', guided: false, message: { id: 'u', content: 'x' } }, new AbortController().signal, (events) => {
    for (const event of events) answer = applyRunEvent(answer, event);
  });
  return { ms: performance.now() - start, answer };
}

/** The baseline's second half: the whole answer set at once. */
async function drawAtOnce(answer: ChatMessage): Promise<number> {
  const { host, root } = mount();
  const messages: ChatMessage[] = [{ id: 'u', role: 'user', content: 'Monte meu plano' }, answer];
  const start = performance.now();
  flushSync(() => root.render(<MessageList messages={messages} actions={actions} playingId={null} running={false} onPrompt={noop} />));
  await nextPaint();
  const ms = performance.now() - start;
  root.unmount();
  host.remove();
  return ms;
}

async function run() {
  await drawAtOnce((await deliver(deltasOf(99))).answer);
  await timeStreamed(deltasOf(99));
  const figures = { atOnce: [] as number[], drawOnly: [] as number[], streamed: [] as number[] };
  const longTasks = { streamed: [] as number[], delivery: [] as number[] };
  for (let round = 0; round < ROUNDS; round++) {
    const delivered = await longTasksDuring(() => deliver(deltasOf(round)));
    const drawMs = await drawAtOnce(delivered.result.answer);
    figures.atOnce.push(delivered.result.ms + drawMs);
    figures.drawOnly.push(drawMs);
    longTasks.delivery.push(...delivered.longTasks);
    const streamed = await longTasksDuring(() => timeStreamed(deltasOf(round)));
    figures.streamed.push(streamed.result);
    longTasks.streamed.push(...streamed.longTasks);
  }
  return {
    deltas: DELTAS,
    streamed: median(figures.streamed),
    atOnce: median(figures.atOnce),
    drawOnly: median(figures.drawOnly),
    longTasks: longTasks.streamed,
    deliveryLongTasks: longTasks.delivery,
  };
}

Object.assign(window, { runStreamingBench: run });
