import type { AssistantRequest } from './assistant-request';
import type { Place } from './routes';
import type { StudySummary } from './shelf-map';

/** What the shell gives every page, spread into its props. */
export interface PageContext {
  /** Navigates to a route such as "board" or "study/t1/licao". */
  go(route: string): void;
  /** Hands a message to the assistant. */
  ask(text: string): void;
  askAssistant(request: { title?: string; message: string }): void;
  /** The place being shown. */
  target: Place;
  study: StudySummary;
  refreshStudy(): Promise<void>;
  /** The assistant request waiting for the conversation page, if any. */
  request: AssistantRequest | null;
  consumeRequest(): void;
  /** True only inside the assistant drawer. */
  compact: boolean;
}
