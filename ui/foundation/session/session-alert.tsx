/** The session layer's warning card, above the application. */
export function SessionAlert({ message, onClear }: { message: string; onClear: () => void }) {
  return (
    <div className="session-alert card" role="alert">
      <p>{message}</p>
      <button type="button" className="button-text" onClick={onClear}>
        Limpar sessão
      </button>
    </div>
  );
}
