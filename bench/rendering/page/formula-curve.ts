// Time to draw one formula "x+x+…" of growing length through the study text renderer,
// beside the same text drawn as a plain paragraph, and the height of a formula asking
// for a huge box.
import { createElement } from 'react';
import { StudyText } from '../../../ui/study/text/study-text';
import { nextPaint, timeDrawing } from './main-thread';

export interface FormulaRow {
  length: number;
  ms: number;
  longestTask: number;
  plainMs: number;
}

export const FORMULA_LENGTHS = [250, 500, 1000, 2000, 4000, 40_000, 80_000, 320_000];

const pendingOnScreen = () =>
  Array.from(document.querySelectorAll('.study-math--pending')).some((el) => el.getBoundingClientRect().top < innerHeight);

const plain = (text: string) => createElement('p', null, text);

export async function timeFormulaCurve(): Promise<FormulaRow[]> {
  const rows: FormulaRow[] = [];
  for (const length of FORMULA_LENGTHS) {
    // A fresh formula per length and round: nothing typeset before is reused.
    const tex = (round: number) => `${'x+'.repeat(length / 2 - 1)}${round}`;
    const rich = [];
    const bare = [];
    for (let round = 0; round < 3; round++) {
      rich.push(await timeDrawing(createElement(StudyText, { text: `Veja $${tex(round)}$ aqui.` }), () => !pendingOnScreen()));
      bare.push(await timeDrawing(plain(`Veja ${tex(round)} aqui.`)));
    }
    const mid = <T>(values: T[], by: (v: T) => number) => [...values].sort((a, b) => by(a) - by(b))[1];
    rows.push({ length, ms: mid(rich, (d) => d.ms).ms, longestTask: mid(rich, (d) => d.longestTask).longestTask, plainMs: mid(bare, (d) => d.ms).ms });
  }
  return rows;
}

/** Height in pixels of `$\rule{100000em}{100000em}$` and of the block around it, once typeset. */
export async function hugeBoxHeights(): Promise<{ box: number; block: number }> {
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const { createRoot } = await import('react-dom/client');
  const root = createRoot(host);
  root.render(createElement(StudyText, { text: 'antes $\\rule{100000em}{100000em}$ depois' }));
  do await nextPaint();
  while (pendingOnScreen());
  const box = host.querySelector('.katex, .study-math--raw')?.getBoundingClientRect().height ?? 0;
  const block = host.getBoundingClientRect().height;
  root.unmount();
  host.remove();
  return { box, block };
}
