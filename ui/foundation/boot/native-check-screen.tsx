import { useLayoutEffect, useState } from 'react';
import { serviceBaseUrl } from '../api/service-base-url';
import { reportNativeError } from '../host/host';
import { fetchAuthConfig } from '../session/auth-service';
import { removeFirstScreen } from '../session/gate-first-screen';
import { BUILD_FLAVOUR } from './build-info';

export const NATIVE_CHECK_TIMEOUT_MS = 15e3;

/** Whether the public configuration can be read from this origin: the first thing to try when sign-in fails. */
async function checkConnection(): Promise<string> {
  const controller = new AbortController();
  const timer = setTimeout(() => controller.abort(new Error('Tempo esgotado.')), NATIVE_CHECK_TIMEOUT_MS);
  try {
    const config = await fetchAuthConfig(controller.signal);
    return `Conexão disponível. Cadastro público ${config.signup_enabled === true ? 'aberto' : 'fechado'}.`;
  } finally {
    clearTimeout(timer);
  }
}

/** The diagnostic screen at "#/native-check": no session, no tesseract. */
export function NativeCheckScreen() {
  const [running, setRunning] = useState(false);
  const [status, setStatus] = useState<string | null>(null);
  useLayoutEffect(removeFirstScreen, []);

  const run = async () => {
    setRunning(true);
    try {
      setStatus(await checkConnection());
    } catch (error) {
      setStatus('Não foi possível acessar a API nesta origem. Verifique conexão e CORS.');
      reportNativeError(error);
    } finally {
      setRunning(false);
    }
  };

  return (
    <main className="native-check">
      <h1>Prova técnica do orvel</h1>
      <div className="card">
        <p>App: {BUILD_FLAVOUR}</p>
        <p>Origem: {window.location.origin}</p>
        <p>API: {serviceBaseUrl}</p>
        <p>Esta verificação consulta somente a configuração pública do servidor.</p>
      </div>
      <button type="button" className="button-primary" onClick={run} disabled={running}>
        {running ? 'Verificando...' : 'Verificar conexão'}
      </button>
      {status !== null && <p role="status">{status}</p>}
      <a href="#/game">Voltar para o app</a>
    </main>
  );
}
