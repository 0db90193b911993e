import { createContext, useContext } from 'react';
import { eventsStreamUrl } from '../api/client';
import { currentSession } from '../session/current-session';
import { createEventStream, type EventStream } from './event-stream';

/** The main window's one stream; nothing opens until the application connects it. */
export const windowEventStream: EventStream = createEventStream({
  readToken: currentSession.token,
  streamUrl: eventsStreamUrl,
});

/** Lets tests hand pages a fake stream; the application uses the window's. */
export const EventStreamContext = createContext<EventStream>(windowEventStream);

export const useEventStream = (): EventStream => useContext(EventStreamContext);
