import './components.css';

interface StaleBannerProps {
  /** Time of the cached data in milliseconds since the epoch, when known. */
  at?: number | null;
  onRetry?: () => void;
}

export function staleBannerText(at?: number | null): string {
  const time =
    typeof at === 'number' && Number.isFinite(at)
      ? ` (${new Date(at).toLocaleTimeString('pt-BR', { hour: '2-digit', minute: '2-digit' })})`
      : '';
  return `Conexão instável: exibindo os últimos dados disponíveis${time}. Tentando reconectar.`;
}

export function StaleBanner({ at, onRetry }: StaleBannerProps) {
  return (
    <div className="ov-stale-banner" role="status">
      <span>{staleBannerText(at)}</span>
      {onRetry && (
        <button type="button" className="ov-button" onClick={onRetry}>
          Tentar agora
        </button>
      )}
    </div>
  );
}
