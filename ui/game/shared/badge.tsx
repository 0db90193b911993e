import type { ReactNode } from 'react';
import './badge.css';

export type Tone = 'ok' | 'bad' | 'neutral' | 'accent' | 'warning' | 'gold' | 'info';

export function Badge({ tone, children }: { tone: Tone; children: ReactNode }) {
  return <span className={`game-badge game-badge--${tone}`}>{children}</span>;
}
