import type { ServiceContext } from '../../service-context';

/**
 * Work that takes time in the real service (indexing, lesson writing) advances one state per step.
 * The step length is a service setting so tests can run the same states quickly.
 */
export function afterStep(ctx: ServiceContext, work: () => void | Promise<void>): void {
  const timer = setTimeout(() => {
    // A step that comes due after the service closed has nothing left to change.
    if (!ctx.db.open) return;
    Promise.resolve()
      .then(work)
      .catch((error: unknown) => console.error('study job step failed:', error));
  }, ctx.options.jobStepMs);
  timer.unref();
}
