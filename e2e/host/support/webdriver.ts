// A small W3C WebDriver client: just the commands the real-host tests use, over fetch.

const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

export interface Element {
  [ELEMENT]: string;
}

export class WebDriverError extends Error {}

export class WebDriverSession {
  constructor(
    private readonly base: string,
    readonly id: string,
  ) {}

  static async create(driverUrl: string, capabilities: Record<string, unknown>): Promise<WebDriverSession> {
    const value = await command<{ sessionId: string }>(driverUrl, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
    return new WebDriverSession(driverUrl, value.sessionId);
  }

  private call<T>(method: string, path: string, body?: unknown): Promise<T> {
    return command<T>(this.base, method, `/session/${this.id}${path}`, body);
  }

  /** Runs `script` (a function body) in the current window and returns its result. */
  execute<T>(script: string, ...args: unknown[]): Promise<T> {
    return this.call<T>('POST', '/execute/sync', { script, args });
  }

  find(xpath: string): Promise<Element> {
    return this.call<Element>('POST', '/element', { using: 'xpath', value: xpath });
  }

  async findAll(xpath: string): Promise<Element[]> {
    return this.call<Element[]>('POST', '/elements', { using: 'xpath', value: xpath });
  }

  click(element: Element): Promise<void> {
    return this.call('POST', `/element/${element[ELEMENT]}/click`, {});
  }

  async type(element: Element, text: string): Promise<void> {
    await this.call('POST', `/element/${element[ELEMENT]}/clear`, {});
    await this.call('POST', `/element/${element[ELEMENT]}/value`, { text });
  }

  windowHandles(): Promise<string[]> {
    return this.call<string[]>('GET', '/window/handles');
  }

  currentWindow(): Promise<string> {
    return this.call<string>('GET', '/window');
  }

  switchTo(handle: string): Promise<void> {
    return this.call('POST', '/window', { handle });
  }

  url(): Promise<string> {
    return this.call<string>('GET', '/url');
  }

  async close(): Promise<void> {
    await command(this.base, 'DELETE', `/session/${this.id}`).catch(() => undefined);
  }
}

async function command<T>(base: string, method: string, path: string, body?: unknown): Promise<T> {
  const response = await fetch(base + path, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json; charset=utf-8' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  const answer = (await response.json().catch(() => ({}))) as { value?: any };
  if (!response.ok) {
    const value = answer.value ?? {};
    throw new WebDriverError(`${method} ${path}: ${value.error ?? response.status} ${value.message ?? ''}`.trim());
  }
  return answer.value as T;
}

/** An XPath literal for any text, quotes included. */
export function xpathText(text: string): string {
  if (!text.includes("'")) return `'${text}'`;
  if (!text.includes('"')) return `"${text}"`;
  return `concat('${text.split("'").join(`', "'", '`)}')`;
}
