import { hostAvailable, invokeHost } from '../../foundation/host/host';
import { isSafeReturnAddress } from './integration-rules';

export const UNSAFE_RETURN = 'O endereço de retorno do agente não é seguro e não foi aberto.';

/**
 * Sends the person back to the agent after a consent. In the app the address opens in the default
 * browser (replacing the interface would lose it); only https or this machine's http may open.
 * Resolves with a failure text, or null when the address was handed on.
 */
export async function sendWindowBack(address: string): Promise<string | null> {
  if (!isSafeReturnAddress(address)) return UNSAFE_RETURN;
  if (!hostAvailable()) {
    window.location.assign(address);
    return null;
  }
  try {
    await invokeHost('open_url', { url: address });
    return null;
  } catch (problem) {
    return problem instanceof Error ? problem.message : String(problem);
  }
}
