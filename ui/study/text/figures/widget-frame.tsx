import { useMemo } from 'react';
import { buildWidgetDocument, pageScriptNonce, WIDGET_FRAME_POLICY, widgetFrameHeight } from './widget-document';

interface WidgetFrameProps {
  /** Widget markup as returned by widgetSource. */
  source: string;
  altura: number;
  title: string;
}

// The frame policy attribute is not in React's typings; it passes through as written.
const framePolicy = { csp: WIDGET_FRAME_POLICY } as Record<string, string>;

/** A widget's document in a frame that may run scripts but has no origin, forms or pop-ups. */
export function WidgetFrame({ source, altura, title }: WidgetFrameProps) {
  const srcDoc = useMemo(() => buildWidgetDocument(source, pageScriptNonce()), [source]);
  return (
    <iframe
      className="figure-widget"
      title={title}
      sandbox="allow-scripts"
      srcDoc={srcDoc}
      {...framePolicy}
      style={{ width: '100%', height: widgetFrameHeight(altura), border: 0, background: '#0f172a' }}
    />
  );
}
