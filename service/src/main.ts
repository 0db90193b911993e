import { resolve } from 'node:path';
import { parseCliOptions } from './cli-options';
import { startService } from './server';
import { seedDemo } from './seed/demo-seed';

const USAGE = 'usage: local-service [--port N] [--data DIR] [--seed demo] [--test-controls] [--job-step-ms N]';

/** Starts the service and answers an exit code, or nothing while it keeps running. */
async function main(): Promise<number | undefined> {
  const options = parseCliOptions(process.argv.slice(2));
  if ('error' in options) {
    console.error(`${options.error}\n${USAGE}`);
    return 2;
  }
  // The demo password is a setting, never part of the program.
  const demoPassword = process.env.ORVEL_DEMO_PASSWORD;
  if (options.seed === 'demo' && !demoPassword) {
    console.error('--seed demo needs the demo password in ORVEL_DEMO_PASSWORD');
    return 2;
  }
  const service = await startService({
    port: options.port,
    dataDir: options.dataDir && resolve(options.dataDir),
    testControls: options.testControls,
    jobStepMs: options.jobStepMs,
  }).catch((error: NodeJS.ErrnoException) => {
    if (error.code !== 'EADDRINUSE') throw error;
    console.error(`port ${options.port} is already in use: is another local service running?`);
    return undefined;
  });
  if (!service) return 1;
  if (options.seed === 'demo') {
    await seedDemo(service.db, {
      email: process.env.ORVEL_DEMO_EMAIL || 'demo@orvel.local',
      password: demoPassword!,
      name: process.env.ORVEL_DEMO_NAME || 'Demo',
    });
  }
  let stopping = false;
  const stop = () => {
    if (stopping) return;
    stopping = true;
    service.close().then(() => process.exit(0));
  };
  process.on('SIGINT', stop);
  process.on('SIGTERM', stop);
  // Stop with whoever started us, even when it could not say so (killed test runner or ./run).
  const parent = process.ppid;
  setInterval(() => {
    if (process.ppid !== parent) stop();
  }, 1000).unref();
  console.log(`listening on ${service.url}`);
  return undefined;
}

main().then(
  (code) => {
    if (code !== undefined) process.exit(code);
  },
  (error: unknown) => {
    console.error(error);
    process.exit(1);
  },
);
