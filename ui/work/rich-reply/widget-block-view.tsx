import { useMemo } from 'react';
import { FlashcardsWidget } from './flashcards-widget';
import { QuizWidget } from './quiz-widget';
import { readFlashcards, readQuiz } from './widget-data';
import { parseWidgetJson } from './widget-json';

/** A fenced widget: its JSON drawn as a quiz or flashcards, or shown raw when it does not parse. */
export function WidgetBlockView({ widget, json }: { widget: string; json: string }) {
  const parsed = useMemo(() => parseWidgetJson(json), [json]);
  if (!parsed.ok) return <pre className="rr-widget-raw">{json.slice(0, 400)}</pre>;
  if (widget === 'quiz') return <QuizWidget questions={readQuiz(parsed.data)} />;
  if (widget === 'flashcards') return <FlashcardsWidget cards={readFlashcards(parsed.data)} />;
  return null;
}
