// Measures, in the browser, the reading stage's first paint for a lesson full of formulas against a plain
// one of the same length, and how soon the review shows its first card with 500 items due against 5.
import { flushSync } from 'react-dom';
import { createRoot } from 'react-dom/client';
import { ReadingStage } from '../../../ui/study/lesson/reading-stage';
import { ReviewSession } from '../../../ui/study/review/review-session';
import type { StudyLesson } from '../../../ui/study/tracks/study-records';

const ROUNDS = 9;
const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const nextPaint = () => new Promise<void>((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));

let dueItems = 0;
// No service here: the few calls the screens make are answered on the spot.
window.fetch = async (input: RequestInfo | URL) => {
  const url = String(input);
  if (url.includes('/study/review/due')) {
    const items = Array.from({ length: dueItems }, (_, index) =>
      index % 2 === 0
        ? { id: `c${index}`, kind: 'flashcard_fact', track_id: 't1', lapses: index % 3, bloom: 'Lembrar', payload: { front: `Frente ${index}: $a^${index % 9}$`, back: 'Verso' } }
        : { id: `q${index}`, kind: 'quiz', track_id: 't1', payload: { prompt: `Quanto vale $${index} + 1$?`, options: ['1', '2', `${index + 1}`, '4'] } },
    );
    return Response.json({ items, total: dueItems, due_today: dueItems, exp_remaining: 30 });
  }
  if (url.includes('/narration')) return Response.json({ status: null, enabled: true, operation_id: null, chapters: [] });
  return Response.json([]);
};

/** 200 blocks, every other one carrying a formula; the plain twin has letters where the formulas were. */
function lessonText(withFormulas: boolean): string {
  const blocks: string[] = [];
  for (let index = 0; index < 200; index += 1) {
    const formula = index % 4 === 1 ? `$$\\frac{x_{${index}}^2 + ${index}}{\\sqrt{y + ${index}}} = \\sum_{k=1}^{${index}} k$$` : `$f(x) = ${index}x^2 + \\alpha_{${index}}$`;
    const body = `Parágrafo ${index} da lição, com uma ideia explicada em detalhe para ler com calma.`;
    if (index % 2 === 0) blocks.push(body);
    else blocks.push(withFormulas ? `${body} ${formula}` : `${body} ${'x'.repeat(formula.length)}`);
  }
  return blocks.join('\n\n');
}

const lesson = (content: string): StudyLesson => ({ id: 'l1', title: 'Lição de bancada', level: 3, lesson_date: '2026-12-14', content_md: content, questions: [] });

async function timeReading(content: string): Promise<number> {
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const root = createRoot(host);
  const start = performance.now();
  flushSync(() =>
    root.render(
      <ReadingStage
        lesson={lesson(content)}
        trackTitle="Bancada"
        concepts={[]}
        sources={[]}
        labels={{}}
        userId="u1"
        hasResult={false}
        immersive={false}
        onImmersive={() => undefined}
        onInk={() => undefined}
        onAskAssistant={() => undefined}
        onContinue={() => undefined}
        onTree={() => undefined}
      />,
    ),
  );
  await nextPaint();
  const elapsed = performance.now() - start;
  root.unmount();
  host.remove();
  return elapsed;
}

/** From mounting the screen to its first card on screen (the due list's request included). */
async function timeFirstCard(items: number): Promise<number> {
  dueItems = items;
  const host = document.createElement('div');
  document.getElementById('stage')!.append(host);
  const root = createRoot(host);
  const start = performance.now();
  root.render(<ReviewSession tracks={[{ id: 't1', title: 'Trilha' }]} onEnd={() => undefined} />);
  while (!host.querySelector('.review-card')) await new Promise((resolve) => setTimeout(resolve, 0));
  await nextPaint();
  const elapsed = performance.now() - start;
  root.unmount();
  host.remove();
  return elapsed;
}

(window as unknown as { runLessonBench: () => Promise<unknown> }).runLessonBench = async () => {
  const rich = lessonText(true);
  const plain = lessonText(false);
  const figures = { readingPlain: [] as number[], readingFormulas: [] as number[], review5: [] as number[], review500: [] as number[], chars: [rich.length, plain.length] };
  for (let round = 0; round < ROUNDS; round += 1) {
    figures.readingPlain.push(await timeReading(plain));
    figures.readingFormulas.push(await timeReading(rich));
    figures.review5.push(await timeFirstCard(5));
    figures.review500.push(await timeFirstCard(500));
  }
  return {
    readingPlain: median(figures.readingPlain),
    readingFormulas: median(figures.readingFormulas),
    review5: median(figures.review5),
    review500: median(figures.review500),
    chars: figures.chars,
  };
};
