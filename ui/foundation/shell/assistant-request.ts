export interface AssistantRequest {
  id: string;
  title: string;
  message: string;
}

/** A request for the assistant, or null when its message is empty. */
export function makeAssistantRequest(input: { title?: string; message?: string }): AssistantRequest | null {
  const message = (input.message ?? '').trim();
  if (!message) return null;
  const id =
    typeof crypto !== 'undefined' && typeof crypto.randomUUID === 'function' ? crypto.randomUUID() : `cmd-${Date.now()}`;
  return { id, title: input.title || message.slice(0, 60), message };
}
