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
};

export type ServiceContext = {
  db: Db;
  hub: EventHub;
  tokens: TokenStore;
  options: ServiceOptions;
};
