export type CliOptions = { port: number; dataDir?: string; seed?: 'demo'; testControls: boolean; jobStepMs?: number };

/** Parses: [--port N] [--data DIR] [--seed demo] [--test-controls] [--job-step-ms N]. */
export function parseCliOptions(args: string[]): CliOptions | { error: string } {
  const options: CliOptions = { port: 0, testControls: false };
  for (let index = 0; index < args.length; index += 1) {
    const flag = args[index];
    const value = args[index + 1];
    switch (flag) {
      case '--port':
        if (!value || !/^\d+$/.test(value) || Number(value) > 65535) return { error: '--port needs a number from 0 to 65535' };
        options.port = Number(value);
        index += 1;
        break;
      case '--data':
        if (!value) return { error: '--data needs a folder' };
        options.dataDir = value;
        index += 1;
        break;
      case '--seed':
        if (value !== 'demo') return { error: '--seed accepts only "demo"' };
        options.seed = 'demo';
        index += 1;
        break;
      case '--job-step-ms':
        if (!value || !/^\d+$/.test(value)) return { error: '--job-step-ms needs a number of milliseconds' };
        options.jobStepMs = Number(value);
        index += 1;
        break;
      case '--test-controls':
        options.testControls = true;
        break;
      default:
        return { error: `unknown option ${flag}` };
    }
  }
  return options;
}
