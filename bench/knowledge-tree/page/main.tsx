// Measures, in the browser, the knowledge tree's layout and its first paint for a large
// tree against the demo-sized one.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { KnowledgeTree } from '../../../ui/study/knowledge-tree/knowledge-tree';
import { layoutTree, type TreeGroup } from '../../../ui/study/knowledge-tree/tree-layout';
import type { Concept } from '../../../ui/study/tracks/study-records';

const ROUNDS = 9;
const LAYOUTS = 31;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

/** A tree of n concepts, each depending on one or two earlier ones, with a few cycles. */
function concepts(n: number): TreeGroup[] {
  let seed = 7;
  const random = () => ((seed = (seed * 1103515245 + 12345) % 2 ** 31) / 2 ** 31);
  const list: Concept[] = [];
  for (let index = 0; index < n; index += 1) {
    const parents = index === 0 ? [] : [`c${Math.floor(random() * index)}`, ...(random() < 0.4 ? [`c${Math.floor(random() * index)}`] : [])];
    if (index % 50 === 49) parents.push(`c${index + 1}`);
    list.push({ name: `c${index}`, parents, p_know: random(), p_learn: 0.15, p_guess: 0.2, p_slip: 0.1, opportunities: random() < 0.7 ? 3 : 0, correct: 1 });
  }
  return [{ titulo: 'Trilha', conceitos: list }];
}

function timeLayout(groups: TreeGroup[]): number {
  const start = performance.now();
  for (let run = 0; run < LAYOUTS; run += 1) layoutTree(groups);
  return (performance.now() - start) / LAYOUTS;
}

async function timePaint(groups: TreeGroup[]): Promise<number> {
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() => root.render(<KnowledgeTree trackGroups={groups} allGroups={null} onRequestLesson={() => undefined} />));
  await nextPaint();
  const elapsed = performance.now() - start;
  root.unmount();
  host.remove();
  return elapsed;
}

(window as unknown as { runTreeBench: () => Promise<unknown> }).runTreeBench = async () => {
  const small = concepts(20);
  const large = concepts(300);
  const figures = { layoutSmall: [] as number[], layoutLarge: [] as number[], paintSmall: [] as number[], paintLarge: [] as number[] };
  for (let round = 0; round < ROUNDS; round += 1) {
    figures.layoutSmall.push(timeLayout(small));
    figures.layoutLarge.push(timeLayout(large));
    figures.paintSmall.push(await timePaint(small));
    figures.paintLarge.push(await timePaint(large));
  }
  return Object.fromEntries(Object.entries(figures).map(([name, values]) => [name, median(values)]));
};
