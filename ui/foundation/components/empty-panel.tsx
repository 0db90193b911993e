import { FramedPanel } from './framed-panel';

interface EmptyPanelProps {
  icon?: string;
  title: string;
  hint?: string;
}

export function EmptyPanel({ icon = '◈', title, hint }: EmptyPanelProps) {
  return (
    <FramedPanel title="registro vazio">
      <span className="ov-frame__icon" aria-hidden="true">
        {icon}
      </span>
      <p className="ov-frame__heading">{title}</p>
      {hint && <p className="ov-frame__hint">{hint}</p>}
    </FramedPanel>
  );
}
