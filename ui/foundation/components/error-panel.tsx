import { FramedPanel } from './framed-panel';

interface ErrorPanelProps {
  title?: string;
  detail?: string;
  onRetry?: () => void;
}

export function ErrorPanel({ title = 'Não foi possível carregar os dados.', detail, onRetry }: ErrorPanelProps) {
  return (
    <FramedPanel tone="bad" title="erro de conexão" role="alert">
      <p className="ov-frame__heading">{title}</p>
      <p className="ov-frame__text">Verifique sua conexão e tente novamente.</p>
      {detail && <pre className="ov-frame__detail">{detail}</pre>}
      {onRetry && (
        <button type="button" className="ov-button ov-button--primary" onClick={onRetry}>
          Tentar novamente
        </button>
      )}
    </FramedPanel>
  );
}
