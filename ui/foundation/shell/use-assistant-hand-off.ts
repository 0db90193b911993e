import { useCallback, useEffect, useRef, useState } from 'react';
import { makeAssistantRequest, type AssistantRequest } from './assistant-request';

export interface AssistantHandOff {
  /** The drawer is mounted once first opened, so its conversation survives closing it. */
  drawer: { mounted: boolean; open: boolean };
  /** The request waiting for the assistant page to take it. */
  request: AssistantRequest | null;
  askAssistant(input: { title?: string; message: string }): void;
  ask(text: string): void;
  consumeRequest(): void;
  toggleDrawer(): void;
  closeDrawer(): void;
  /** Drops the drawer: the conversation moves to the assistant corridor. */
  unmountDrawer(): void;
}

const CLOSED = { mounted: false, open: false };

/**
 * Requests handed to the assistant and the drawer that shows its conversation outside its corridor.
 * In the corridor the page itself takes the request; signing out drops both.
 */
export function useAssistantHandOff(signedIn: boolean, inAssistantCorridor: boolean): AssistantHandOff {
  const [drawer, setDrawer] = useState(CLOSED);
  const [request, setRequest] = useState<AssistantRequest | null>(null);
  const inCorridor = useRef(inAssistantCorridor);
  inCorridor.current = inAssistantCorridor;

  useEffect(() => {
    if (signedIn) return;
    setDrawer(CLOSED);
    setRequest(null);
  }, [signedIn]);

  useEffect(() => {
    if (inAssistantCorridor) setDrawer(CLOSED);
  }, [inAssistantCorridor]);

  const askAssistant = useCallback(
    (input: { title?: string; message: string }) => {
      const next = makeAssistantRequest(input);
      if (!next) return;
      setRequest(next);
      if (!inCorridor.current) setDrawer({ mounted: true, open: true });
    },
    [],
  );
  const ask = useCallback((text: string) => askAssistant({ message: text }), [askAssistant]);
  const consumeRequest = useCallback(() => setRequest(null), []);
  const toggleDrawer = useCallback(() => setDrawer((d) => ({ mounted: true, open: !d.open })), []);
  const closeDrawer = useCallback(() => setDrawer((d) => ({ ...d, open: false })), []);
  const unmountDrawer = useCallback(() => setDrawer(CLOSED), []);

  return { drawer, request, askAssistant, ask, consumeRequest, toggleDrawer, closeDrawer, unmountDrawer };
}
