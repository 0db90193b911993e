interface HuntNoticeProps {
  text: string | null;
  onClose: () => void;
}

/**
 * The short notice of the hunt flows. Its status region stays mounted while empty, so screen readers
 * hear each notice arrive; the close button sits beside the region, not in it.
 */
export function HuntNotice({ text, onClose }: HuntNoticeProps) {
  return (
    <div className="hunt-notice" data-empty={text === null}>
      {text !== null && (
        <span className="hunt-notice__mark" aria-hidden="true">
          ◆
        </span>
      )}
      <div className="hunt-notice__body" role="status">
        {text !== null && (
          <>
            <span className="hunt-kicker">orvel</span>
            <p className="hunt-notice__text">{text}</p>
          </>
        )}
      </div>
      {text !== null && (
        <button type="button" className="hunt-notice__close" aria-label="Fechar aviso" onClick={onClose}>
          ×
        </button>
      )}
    </div>
  );
}
