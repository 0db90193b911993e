import { webAppOrigin } from '../../../build-settings.json';
import type { Updater } from './host-updater';
import { useUpdateControl } from './use-update-control';

/** The product website's downloads page, the way out when updating in place fails. */
export const DOWNLOADS_URL = new URL('/downloads', webAppOrigin).href;

export function UpdateControl({ updater }: { updater?: Updater }) {
  const control = useUpdateControl(updater);
  const { state, version } = control;

  if (state === 'confirm') {
    return (
      <div className="update-control update-control--confirm" role="alert">
        <p>Salve seus rascunhos. O app será reiniciado.</p>
        <div className="update-control__actions">
          <button type="button" className="button-text" onClick={control.install}>
            {`Instalar v${version} e reiniciar`}
          </button>
          <button type="button" className="button-text" onClick={control.dismiss}>
            Agora não
          </button>
        </div>
      </div>
    );
  }

  const button =
    state === 'checking' ? (
      <button type="button" className="button-text" disabled>
        Buscando atualização...
      </button>
    ) : state === 'installing' ? (
      <button type="button" className="button-text" disabled>
        Instalando atualização...
      </button>
    ) : state === 'available' ? (
      <button type="button" className="button-text" onClick={control.confirm}>
        {`Atualizar para v${version}`}
      </button>
    ) : (
      <button type="button" className="button-text" onClick={control.check}>
        Buscar atualização
      </button>
    );

  return (
    <div className="update-control">
      {button}
      {state === 'current' && <p role="status">Você está na versão mais recente.</p>}
      {state === 'error' && (
        <p role="status">
          Não foi possível atualizar. Tente novamente ou <a href={DOWNLOADS_URL}>baixe no site</a>.
        </p>
      )}
    </div>
  );
}
