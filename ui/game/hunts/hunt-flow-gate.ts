export type HuntFlow = 'start' | 'seal' | 'abort' | 'sign-out';

/**
 * Lets one hunt flow run at a time, from its first question to its last step, so a seal,
 * an abort or a start never acts on a record another flow is about to replace.
 * `onChange` hears which flow runs (null when none).
 */
export function createFlowGate(onChange: (flow: HuntFlow | null) => void = () => {}) {
  let running: HuntFlow | null = null;
  return {
    get running() {
      return running;
    },
    /** Runs `body` unless another flow is running; resolves null when refused. */
    async run<T>(flow: HuntFlow, body: () => Promise<T>): Promise<T | null> {
      if (running) return null;
      running = flow;
      onChange(flow);
      try {
        return await body();
      } finally {
        running = null;
        onChange(null);
      }
    },
  };
}

export type FlowGate = ReturnType<typeof createFlowGate>;
