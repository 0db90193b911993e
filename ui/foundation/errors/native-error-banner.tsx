import { useEffect, useState } from 'react';

/** Shows the latest host failure reported through `native:error` until dismissed. */
export function NativeErrorBanner() {
  const [message, setMessage] = useState<string | null>(null);

  useEffect(() => {
    const onError = (event: Event) => {
      const detail = (event as CustomEvent<unknown>).detail;
      setMessage(typeof detail === 'string' ? detail : String(detail));
    };
    window.addEventListener('native:error', onError);
    return () => window.removeEventListener('native:error', onError);
  }, []);

  if (message === null) return null;
  return (
    <div className="native-error-banner card" role="alert">
      <span>{message}</span>
      <button type="button" className="button-text" onClick={() => setMessage(null)}>
        Fechar
      </button>
    </div>
  );
}
