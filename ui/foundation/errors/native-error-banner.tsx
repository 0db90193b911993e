import { useEffect, useState } from 'react';

const detailText = (event: Event) => {
  const detail = (event as CustomEvent<unknown>).detail;
  return typeof detail === 'string' ? detail : String(detail);
};

// A failure reported while no banner is mounted (the session read starts before the first
// render) waits here for the banner to mount.
let beforeMount: string | null = null;
const keepEarly = (event: Event) => {
  beforeMount = detailText(event);
};
window.addEventListener('native:error', keepEarly);

/** Shows the latest host failure reported through `native:error` until dismissed. */
export function NativeErrorBanner() {
  const [message, setMessage] = useState<string | null>(null);

  useEffect(() => {
    const onError = (event: Event) => setMessage(detailText(event));
    window.addEventListener('native:error', onError);
    window.removeEventListener('native:error', keepEarly);
    if (beforeMount !== null) setMessage(beforeMount);
    beforeMount = null;
    return () => {
      window.removeEventListener('native:error', onError);
      window.addEventListener('native:error', keepEarly);
    };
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
