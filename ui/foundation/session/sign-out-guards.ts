/** Resolves true when signing out may go on; it may ask the person first. */
export type SignOutGuard = () => Promise<boolean>;

const guards = new Set<SignOutGuard>();

/**
 * Lets a feature hold a sign-out that would throw away something of the person's (a running
 * hunt) until they have said what to do with it. Returns the function that removes the guard.
 */
export function guardSignOut(guard: SignOutGuard): () => void {
  guards.add(guard);
  return () => void guards.delete(guard);
}

/** Asks every guard in turn; the first refusal stops the sign-out. */
export async function signOutAllowed(): Promise<boolean> {
  for (const guard of [...guards]) {
    if (!(await guard())) return false;
  }
  return true;
}
