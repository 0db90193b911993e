import { invokeHost } from '../host/host';
import { createSessionStore } from './session-store';

/** This window's session store, backed by the host's session vault. */
export const sessionStore = createSessionStore({
  read: () => invokeHost<string | null>('read_session'),
  write: (value) => invokeHost('write_session', { value }),
  delete: () => invokeHost('delete_session'),
});

/** The token and user id the service client reads at the moment of each use. */
export const currentSession = {
  token: (): string | null => sessionStore.get()?.token ?? null,
  userId: (): string | null => sessionStore.get()?.user.user_id ?? null,
};
