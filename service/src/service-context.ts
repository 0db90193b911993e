import type { Db } from './store/database';
import type { EventHub } from './events/event-hub';
import type { TokenStore } from './auth/token-store';

export type ServiceOptions = {
  /** Enables the controls that end-to-end tests use (expiring a token); never on for ./run. */
  testControls: boolean;
  signupEnabled: boolean;
  /** How often an open event stream shows a sign of life. */
  heartbeatMs: number;
  /** How long one state of a background job (indexing, lesson writing) lasts. */
  jobStepMs: number;
  /** The pause between two frames of an assistant run, so a reply streams as a model's would. */
  agentPaceMs: number;
  /** The service's clock; tests set it so what happens at a time of day never depends on when they run. */
  now: () => Date;
  /** How often the service looks for the day's lessons it still owes. */
  dailyLessonCheckMs: number;
};

export type ServiceContext = {
  db: Db;
  hub: EventHub;
  tokens: TokenStore;
  options: ServiceOptions;
};
