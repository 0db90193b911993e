// Long assistant replies through the rich reply renderer: the first drawing, then scrolled
// to the very end (the whole reply drawn), each with its longest main-thread task, beside the
// same text as plain paragraphs; and the same reply drawn again, as on a second visit.
import { createElement } from 'react';
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { RichReply } from '../../../ui/work/rich-reply/rich-reply';
import { nextPaint, timeDrawing, watchLongTasks } from './main-thread';
import { longReply } from './sample-texts';

export interface ReplyRow {
  name: string;
  bytes: number;
  /** First drawing, until painted. */
  firstMs: number;
  firstTask: number;
  /** From the first drawing until the reply's last line is on screen, scrolled there. */
  endMs: number;
  endTask: number;
  steps: number;
  /** Drawing the same reply again (a second visit). */
  againMs: number;
  againTask: number;
  /** The same text as plain paragraphs, drawn at once. */
  plainMs: number;
  plainTask: number;
}

const mixed = (bytes: number, variant: number) => {
  let text = '';
  for (let v = variant * 100; text.length < bytes; v++) text += `${longReply(v)}\n`;
  return `${text.slice(0, bytes - 8)}\nFIM ${variant}`;
};

export const REPLIES: { name: string; bytes: number; text: (variant: number) => string }[] = [
  ...[100_000, 400_000, 1_000_000, 2_000_000].map((bytes) => ({ name: 'mixed lines', bytes, text: (v: number) => mixed(bytes, v) })),
  { name: '* and ` on one line', bytes: 400_000, text: (v: number) => `${'*`'.repeat(200_000)}\nFIM ${v}` },
  { name: '200,000 lines "**a"', bytes: 800_000, text: (v: number) => `${'**a\n'.repeat(200_000)}FIM ${v}` },
  { name: 'card lines, one list', bytes: 2_000_000, text: (v: number) => cardListing(2_000_000, v) },
];


const cardListing = (bytes: number, variant: number) => {
  const lines = ['🔴 **Atrasadas** (9999):'];
  for (let i = 0, size = 0; size < bytes; i++) {
    lines.push(`- (${(i % 5) + 1}) Tarefa ${variant}.${i} [Doing] — venceu 2025-03-10T23:59 (3.5h atrás)`);
    size += lines[lines.length - 1].length + 1;
  }
  return `${lines.join('\n')}\nFIM ${variant}`;
};

function Plain({ text }: { text: string }) {
  return createElement('div', null, text.split('\n').map((line, i) => createElement('p', { key: i }, line)));
}

/** Draws the reply in a scrolling box and jumps to its end each frame until its last line is drawn. */
async function scrollToEnd(text: string, last: string): Promise<{ ms: number; longestTask: number; steps: number; againMs: number; againTask: number }> {
  const tasks = watchLongTasks();
  const box = document.createElement('div');
  box.style.cssText = 'height: 800px; overflow-y: auto; width: 760px';
  document.getElementById('stage')!.append(box);
  const root = createRoot(box);
  const start = performance.now();
  flushSync(() => root.render(createElement(RichReply, { text })));
  let steps = 0;
  const lastText = () => {
    let node: Node = box;
    while (node.lastChild) node = node.lastChild;
    return node.textContent ?? '';
  };
  const reachedEnd = () => lastText().endsWith(last) && box.scrollTop + box.clientHeight >= box.scrollHeight - 2;
  do {
    box.scrollTop = box.scrollHeight;
    await nextPaint();
    steps++;
  } while (!reachedEnd() && steps < 100_000);
  const ms = performance.now() - start;
  const longestTask = await tasks.stop();
  root.unmount();
  box.remove();
  await nextPaint();
  const again = await timeDrawing(createElement(RichReply, { text }));
  return { ms, longestTask, steps, againMs: again.ms, againTask: again.longestTask };
}

export async function timeReplySizes(): Promise<ReplyRow[]> {
  const rows: ReplyRow[] = [];
  for (const [index, reply] of REPLIES.entries()) {
    const text = reply.text(index + 1);
    const plain = await timeDrawing(createElement(Plain, { text: reply.text(index + 101) }));
    const first = await timeDrawing(createElement(RichReply, { text: reply.text(index + 201) }));
    const end = await scrollToEnd(text, `FIM ${index + 1}`);
    rows.push({
      name: reply.name,
      bytes: reply.bytes,
      firstMs: first.ms,
      firstTask: first.longestTask,
      endMs: end.ms,
      endTask: end.longestTask,
      steps: end.steps,
      againMs: end.againMs,
      againTask: end.againTask,
      plainMs: plain.ms,
      plainTask: plain.longestTask,
    });
  }
  return rows;
}
