import { hostAvailable, invokeHost } from '../host/host';

/** Whether the person can be asked for the microphone again from the page: only the host keeps a refusal. */
export const canAskForMicrophoneAgain = () => hostAvailable();

/** Makes the host forget a kept refusal, so the next request for the microphone asks the person again. */
export async function forgetMicrophoneRefusal(): Promise<void> {
  await invokeHost('reset_media_access');
}
