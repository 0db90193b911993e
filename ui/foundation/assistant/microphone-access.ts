import { hostAvailable, invokeHost } from '../host/host';

/** Whether the person can be asked for the microphone again from the page: only the host keeps a refusal. */
export const canAskForMicrophoneAgain = () => hostAvailable();

/**
 * Drops the host's kept refusal and starts the document again: the web view also holds a refusal
 * for as long as its document lives, so the next dictation in a fresh one brings the question back.
 */
export async function askForMicrophoneAgain(reload: () => void = () => window.location.reload()): Promise<void> {
  await invokeHost('reset_media_access');
  reload();
}
