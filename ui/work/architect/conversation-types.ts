/** A tool call inside an assistant answer: its streamed arguments, and its result once it arrived. */
export interface ToolCall {
  readonly id: string;
  readonly name: string;
  readonly args: string;
  readonly result?: string;
}

export interface ChatMessage {
  readonly id: string;
  readonly role: 'user' | 'assistant';
  readonly content: string;
  readonly tools?: readonly ToolCall[];
  readonly reasoning?: string;
  readonly error?: string;
  /** Live-run flags: never stored. */
  readonly streaming?: boolean;
  readonly thinking?: boolean;
}

export interface Thread {
  readonly id: string;
  readonly title: string;
  readonly titleEdited: boolean;
  readonly titled: boolean;
  readonly updatedAt: number;
  readonly mestre?: boolean;
}

/** A prepared message handed over by another page; each id is taken once. */
export interface ArchitectRequest {
  readonly id: string;
  readonly title: string;
  readonly message: string;
}
