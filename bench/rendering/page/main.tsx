// Measures, in the browser, parsing and time to first paint of the study text and
// rich reply renderers against drawing the same texts as plain paragraphs.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import type { ReactNode } from 'react';
import { StudyText } from '../../../ui/study/text/study-text';
import { segmentMath } from '../../../ui/study/text/math-segmenter';
import { parseStudyBlocks } from '../../../ui/study/text/study-blocks';
import { RichReply } from '../../../ui/work/rich-reply/rich-reply';
import { parseReply } from '../../../ui/work/rich-reply/reply-parser';
import { timeHostileParsing } from './hostile-parse';
import { hugeBoxHeights, timeFormulaCurve } from './formula-curve';
import { timeReplySizes } from './reply-sizes';
import { longLesson, longReply } from './sample-texts';

const ROUNDS = 9;
const PARSES = 31;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function Plain({ text }: { text: string }) {
  return <div>{text.split('\n').map((line, i) => <p key={i}>{line}</p>)}</div>;
}

const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

// Formulas still showing their source inside the window.
const pendingOnScreen = () =>
  Array.from(document.querySelectorAll('.study-math--pending')).some((el) => el.getBoundingClientRect().top < innerHeight);

interface PaintTimes {
  firstPaint: number;
  /** Until every formula in the window is typeset (equals firstPaint when none waits). */
  settled: number;
}

async function timePaint(view: ReactNode): Promise<PaintTimes> {
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() => root.render(view));
  await nextPaint();
  const firstPaint = performance.now() - start;
  while (pendingOnScreen()) await nextPaint();
  const settled = performance.now() - start;
  root.unmount();
  host.remove();
  return { firstPaint, settled };
}

/** Median time per text, each text parsed once (the lesson's segmentation is memoised per text). */
function timeParse(parse: (text: string) => unknown, texts: string[]): number {
  return median(
    texts.map((text) => {
      const start = performance.now();
      parse(text);
      return performance.now() - start;
    }),
  );
}

const parseLesson = (text: string) => parseStudyBlocks(text).map((block) => ('text' in block ? segmentMath(block.text) : null));
const parsePlain = (text: string) => text.split('\n').map((line) => line.trim());

async function run() {
  const lessons = Array.from({ length: ROUNDS + PARSES }, (_, i) => longLesson(i + 1));
  const replies = Array.from({ length: ROUNDS + PARSES }, (_, i) => longReply(i + 1));
  const samples = { lessonPlain: [] as number[], lessonRich: [] as PaintTimes[], replyPlain: [] as number[], replyRich: [] as number[] };
  // Warm-up round, not counted: loads fonts and lets the engine compile the code paths.
  await timePaint(<StudyText text={longLesson(0)} />);
  await timePaint(<RichReply text={longReply(0)} />);
  for (let round = 0; round < ROUNDS; round++) {
    samples.lessonPlain.push((await timePaint(<Plain text={lessons[round]} />)).firstPaint);
    samples.lessonRich.push(await timePaint(<StudyText text={lessons[round]} />));
    samples.replyPlain.push((await timePaint(<Plain text={replies[round]} />)).firstPaint);
    samples.replyRich.push((await timePaint(<RichReply text={replies[round]} />)).firstPaint);
  }
  // Parsing uses texts no round has drawn, so nothing memoised is reused.
  const unseen = (texts: string[]) => texts.slice(ROUNDS);
  return {
    lessonParse: timeParse(parseLesson, unseen(lessons)),
    lessonParsePlain: timeParse(parsePlain, unseen(lessons)),
    replyParse: timeParse(parseReply, unseen(replies)),
    replyParsePlain: timeParse(parsePlain, unseen(replies)),
    lessonPaint: median(samples.lessonRich.map((s) => s.firstPaint)),
    lessonSettled: median(samples.lessonRich.map((s) => s.settled)),
    lessonPaintPlain: median(samples.lessonPlain),
    replyPaint: median(samples.replyRich),
    replyPaintPlain: median(samples.replyPlain),
    hostile: timeHostileParsing(),
    formulas: await timeFormulaCurve(),
    hugeBox: await hugeBoxHeights(),
  };
}

Object.assign(window, { runRenderingBench: run, runReplyBench: timeReplySizes });
