import { execFileSync } from 'node:child_process';

export interface BuildRecord {
  version: string;
  revision: string;
  builtAt: string;
}

function git(repoRoot: string, args: string[]): string | null {
  try {
    // --no-optional-locks: reading the state must never rewrite the index of a shared tree.
    return execFileSync('git', ['--no-optional-locks', ...args], { cwd: repoRoot, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
  } catch {
    return null;
  }
}

/**
 * The source revision: the 40-hex commit, with "-local" appended when the working tree
 * holds uncommitted changes (so such a build is never mistaken for the commit itself),
 * or "unknown" outside a git checkout.
 */
export function sourceRevision(repoRoot: string): string {
  const head = git(repoRoot, ['rev-parse', 'HEAD']);
  if (!head || !/^[0-9a-f]{40}$/.test(head)) return 'unknown';
  const changes = git(repoRoot, ['status', '--porcelain']);
  return changes ? `${head}-local` : head;
}

export function readBuildRecord(repoRoot: string, version: string, now = new Date()): BuildRecord {
  return { version, revision: sourceRevision(repoRoot), builtAt: now.toISOString() };
}
