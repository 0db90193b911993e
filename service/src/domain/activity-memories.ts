import type { ServiceContext } from '../service-context';
import { rememberActivity } from './memories';
import { consolidateAfterStudy } from './profile-jobs';

// What lessons, tutor sessions and conversations leave in the assistant's memory. The texts are
// built from the activity alone, so the same activity always gives the same memory.

const clip = (text: string, max: number) => {
  const flat = text.replace(/\s+/g, ' ').trim();
  return flat.length > max ? `${flat.slice(0, max - 1).trimEnd()}…` : flat;
};

export function rememberLesson(ctx: ServiceContext, userId: string, lesson: { title: string; trackTitle: string; correct: number; total: number }): void {
  rememberActivity(ctx, userId, `Respondeu a lição “${clip(lesson.title, 160)}” da trilha ${lesson.trackTitle}: ${lesson.correct} de ${lesson.total} acertos.`, 'daily_review');
  consolidateAfterStudy(ctx, userId);
}

export function rememberTutorSession(ctx: ServiceContext, userId: string, session: { trackTitle: string; question: string; excerpt: string }): void {
  const subject = clip(session.question || session.excerpt, 160);
  if (subject) rememberActivity(ctx, userId, `Pediu ao professor uma explicação sobre “${subject}” na trilha ${session.trackTitle}.`, 'study_doubt');
  consolidateAfterStudy(ctx, userId);
}

/** The person's own words to the assistant; the policy keeps out greetings, short replies and secrets. */
export function rememberConversation(ctx: ServiceContext, userId: string, message: string): void {
  const said = clip(message, 500);
  if (said) rememberActivity(ctx, userId, said, 'conversation');
}
