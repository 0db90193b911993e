import { useMemo, type ReactNode } from 'react';
import './figures.css';
import { readNumber, readText, type FigureRecord } from './figure-record';
import { readPlot, curveRuns } from './function-plot';
import { FunctionPlotFigure } from './function-plot-figure';
import { RightTriangleFigure } from './right-triangle-figure';
import { UnitCircleFigure } from './unit-circle-figure';
import { BarChartFigure, readBars } from './bar-chart-figure';
import { WidgetFrame } from './widget-frame';
import { widgetSource } from './widget-document';

function FigureFrame({ interactive, caption, children }: { interactive: boolean; caption: string; children: ReactNode }) {
  return (
    <figure className="study-figure">
      {interactive && <div className="study-figure-kicker">Exploração interativa</div>}
      {children}
      {caption && <figcaption className="study-figure-caption">{caption}</figcaption>}
    </figure>
  );
}

function figureBody(figure: FigureRecord, caption: string, interactive: boolean): ReactNode {
  switch (figure.kind) {
    case 'funcao': {
      const plot = readPlot(figure);
      if (!plot.curves.some((curve) => curveRuns(plot, curve).length > 0)) return null;
      return <FunctionPlotFigure plot={plot} interactive={interactive} label={caption || 'gráfico'} />;
    }
    case 'triangulo_retangulo':
      return <RightTriangleFigure figure={figure} label={caption || 'triângulo retângulo'} />;
    case 'circulo_trigonometrico':
      return (
        <UnitCircleFigure
          initialDegrees={readNumber(figure.angulo_graus, 30)}
          interactive={interactive}
          label={caption || 'círculo trigonométrico'}
        />
      );
    case 'barras': {
      const bars = readBars(figure);
      return bars.length > 0 ? <BarChartFigure bars={bars} label={caption || 'gráfico de barras'} /> : null;
    }
    case 'widget': {
      const source = widgetSource(readText(figure.html));
      if (source === null) return null;
      return <WidgetFrame source={source} altura={readNumber(figure.altura, 380)} title={caption || 'exploração interativa'} />;
    }
    default:
      return null;
  }
}

/** One figure of a lesson or tutor answer, framed with its caption; unknown or empty figures draw nothing. */
export function StudyFigure({ figure }: { figure: FigureRecord }) {
  const caption = readText(figure.caption);
  const canInteract = figure.kind === 'funcao' || figure.kind === 'circulo_trigonometrico';
  const interactive = figure.kind === 'widget' || (canInteract && figure.interativo === true);
  const body = useMemo(() => figureBody(figure, caption, interactive), [figure, caption, interactive]);
  if (body === null) return null;
  return <FigureFrame interactive={interactive} caption={caption}>{body}</FigureFrame>;
}
