import type { ReactNode } from 'react';
import './components.css';

export type PanelTone = 'accent' | 'bad' | 'gold';

interface FramedPanelProps {
  tone?: PanelTone;
  title?: string;
  children?: ReactNode;
  role?: string;
}

export function FramedPanel({ tone = 'accent', title, children, role }: FramedPanelProps) {
  return (
    <section className={`ov-frame ov-frame--${tone}`} role={role}>
      <div className="ov-frame__header">
        <span className="ov-frame__brand">◆ orvel</span>
        {title && <span className="ov-frame__title">{title.toUpperCase()}</span>}
      </div>
      <div className="ov-frame__body">{children}</div>
    </section>
  );
}
