import { KEYRING_PASSWORD, run, waitFor, type XSession } from './x-session';

// The keyring as a person meets it: locked at the start of a desktop session, and the system's
// own unlock prompt (gcr's prompter, drawn on the test's display) cancelled or answered.

const PROMPT = ['search', '--onlyvisible', '--class', 'gcr-prompter'];

/** Locks the login keyring; every later use of it asks to unlock it. */
export async function lockKeyring(x: XSession): Promise<void> {
  // The bus starts the prompter when the keyring first asks: on the test's display.
  const display = await run('dbus-update-activation-environment', [`DISPLAY=${x.env.DISPLAY}`, 'GDK_BACKEND=x11', 'NO_AT_BRIDGE=1'], x.env);
  if (display.code !== 0) throw new Error('the bus did not take the display for the prompter');
  const locked = await run(
    'gdbus',
    ['call', '--session', '--dest', 'org.freedesktop.secrets', '--object-path', '/org/freedesktop/secrets', '--method',
      'org.freedesktop.Secret.Service.Lock', "[objectpath '/org/freedesktop/secrets/collection/login']"],
    x.env,
  );
  if (locked.code !== 0) throw new Error('the keyring did not lock');
}

/** Waits for the unlock prompt and answers it: Escape cancels it, the password unlocks the keyring. */
export async function answerUnlockPrompt(x: XSession, answer: 'cancel' | 'unlock'): Promise<void> {
  const window = await waitFor(async () => (await run('xdotool', PROMPT, x.env)).stdout.split('\n')[0] || undefined, 'the unlock prompt', 30_000);
  // Keys go to the focused window; one not yet viewable refuses the focus, so ask until it has it.
  await waitFor(async () => {
    await run('xdotool', ['windowfocus', window], x.env);
    return (await run('xdotool', ['getwindowfocus'], x.env)).stdout.trim() === window ? true : undefined;
  }, 'the unlock prompt to take the focus');
  if (answer === 'unlock') await run('xdotool', ['type', '--delay', '10', KEYRING_PASSWORD], x.env);
  await run('xdotool', ['key', answer === 'unlock' ? 'Return' : 'Escape'], x.env);
  await waitFor(async () => ((await run('xdotool', PROMPT, x.env)).stdout.trim() === '' ? true : undefined), 'the unlock prompt to close');
}
