import { spawn, type ChildProcess } from 'node:child_process';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

// The X server's pixels watched from outside the page (screen-watch.py): when the screen first
// showed a box the way it shows it now. A page can believe it has drawn while the window still
// shows old content.

const WATCHER = fileURLToPath(new URL('./screen-watch.py', import.meta.url));

export interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

export class ScreenWatch {
  private constructor(
    private readonly child: ChildProcess,
    private readonly lines: AsyncIterator<string>,
  ) {}

  /** Starts watching `region` (root window pixels) of the display in `env`. */
  static async start(env: NodeJS.ProcessEnv, region: Box): Promise<ScreenWatch> {
    // Debian's python3 has the GTK bindings; another python3 first on PATH may not.
    const child = spawn('/usr/bin/python3', [WATCHER, ...[region.x, region.y, region.width, region.height].map(String)], {
      env,
      stdio: ['pipe', 'pipe', 'inherit'],
    });
    const watch = new ScreenWatch(child, createInterface({ input: child.stdout! })[Symbol.asyncIterator]());
    if ((await watch.next()) !== 'ready') throw new Error('the screen watcher did not start');
    return watch;
  }

  /** Epoch milliseconds at which the screen first showed `box` (relative to the region) as it shows it now, at or after `sinceMs`. */
  async shownSince(sinceMs: number, box: Box): Promise<number> {
    this.child.stdin!.write(`find ${Math.round(sinceMs * 1000)} ${[box.x, box.y, box.width, box.height].map(Math.round).join(' ')}\n`);
    const [, at] = (await this.next()).split(' ');
    if (at === 'none') throw new Error('the screen never showed the box');
    return Number(at) / 1000;
  }

  stop(): void {
    this.child.stdin!.end();
  }

  private async next(): Promise<string> {
    const { value, done } = await this.lines.next();
    if (done) throw new Error('the screen watcher ended');
    return value;
  }
}
