import { FramedPanel } from './framed-panel';

export function LoadingPanel({ message = 'Carregando seus dados…' }: { message?: string }) {
  return (
    <FramedPanel title="carregando" role="status">
      <span className="ov-spinner" aria-hidden="true" />
      <p className="ov-frame__text">{message}</p>
    </FramedPanel>
  );
}
