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
import { longLesson, longReply } from './sample-texts';

const ROUNDS = 9;

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

function Plain({ text }: { text: string }) {
  return <div>{text.split('\n').map((line, i) => <p key={i}>{line}</p>)}</div>;
}

const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

async function timeFirstPaint(view: ReactNode): Promise<number> {
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() => root.render(view));
  await nextPaint();
  const elapsed = performance.now() - start;
  root.unmount();
  host.remove();
  return elapsed;
}

function timeParse(parse: (text: string) => unknown, texts: string[]): number[] {
  return texts.map((text) => {
    const start = performance.now();
    parse(text);
    return performance.now() - start;
  });
}

const parseLesson = (text: string) => parseStudyBlocks(text).map((block) => ('text' in block ? segmentMath(block.text) : null));
const parsePlain = (text: string) => text.split('\n').map((line) => line.trim());

async function run() {
  const lessons = Array.from({ length: ROUNDS * 2 }, (_, i) => longLesson(i + 1));
  const replies = Array.from({ length: ROUNDS * 2 }, (_, i) => longReply(i + 1));
  const samples = { lessonPlain: [] as number[], lessonRich: [] as number[], replyPlain: [] as number[], replyRich: [] as number[] };
  // Warm-up round, not counted: loads fonts and lets the engine compile the code paths.
  await timeFirstPaint(<StudyText text={longLesson(0)} />);
  await timeFirstPaint(<RichReply text={longReply(0)} />);
  for (let round = 0; round < ROUNDS; round++) {
    samples.lessonPlain.push(await timeFirstPaint(<Plain text={lessons[round]} />));
    samples.lessonRich.push(await timeFirstPaint(<StudyText text={lessons[round]} />));
    samples.replyPlain.push(await timeFirstPaint(<Plain text={replies[round]} />));
    samples.replyRich.push(await timeFirstPaint(<RichReply text={replies[round]} />));
  }
  const parseTexts = (texts: string[]) => texts.slice(ROUNDS);
  return {
    lessonParse: median(timeParse(parseLesson, parseTexts(lessons))),
    lessonParsePlain: median(timeParse(parsePlain, parseTexts(lessons))),
    replyParse: median(timeParse(parseReply, parseTexts(replies))),
    replyParsePlain: median(timeParse(parsePlain, parseTexts(replies))),
    lessonPaint: median(samples.lessonRich),
    lessonPaintPlain: median(samples.lessonPlain),
    replyPaint: median(samples.replyRich),
    replyPaintPlain: median(samples.replyPlain),
  };
}

Object.assign(window, { runRenderingBench: run });
import { typesetMath } from '../../../ui/study/text/typeset-math';
Object.assign(window, {
  probeTypeset: (v: number) => {
    const t0 = performance.now();
    for (let i = 0; i < 300; i++) typesetMath(`x^{${i}} + \\frac{a_${i}}{b} + ${v}`, false);
    const t1 = performance.now();
    const text = longLesson(v);
    const t2 = performance.now();
    const blocks = parseStudyBlocks(text);
    let n = 0;
    for (const b of blocks) if ('text' in b) for (const s of segmentMath(b.text)) if (s.kind === 'math') { typesetMath(s.value, s.display); n++; }
    const t3 = performance.now();
    return { typeset300: t1 - t0, lessonTypeset: t3 - t2, n };
  },
});
