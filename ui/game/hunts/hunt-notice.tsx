interface HuntNoticeProps {
  text: string;
  onClose: () => void;
}

export function HuntNotice({ text, onClose }: HuntNoticeProps) {
  return (
    <div className="hunt-notice" role="status">
      <span className="hunt-notice__mark" aria-hidden="true">
        ◆
      </span>
      <div className="hunt-notice__body">
        <span className="hunt-kicker">orvel</span>
        <p className="hunt-notice__text">{text}</p>
      </div>
      <button type="button" className="hunt-notice__close" aria-label="Fechar aviso" onClick={onClose}>
        ×
      </button>
    </div>
  );
}
