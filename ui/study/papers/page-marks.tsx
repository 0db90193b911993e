import type { ProfessorMark, Rect, UserMark } from './paper-records';
import { inkShape } from './user-marks';
import { inkSpace } from './pdf-geometry';
import { PROFESSOR_COLOR } from './paper-tables';

const DEFAULT_REGION: Rect = [0.08, 0.2, 0.9, 0.32];

const boxStyle = (rect: Rect, color: string) => ({
  left: `${rect[0] * 100}%`,
  top: `${rect[1] * 100}%`,
  width: `${Math.max(0, rect[2] - rect[0]) * 100}%`,
  height: `${Math.max(0, rect[3] - rect[1]) * 100}%`,
  '--mark-color': color,
}) as React.CSSProperties;

const professorKind = (kind: string | undefined) => (kind === 'margin_note' || kind === 'underline' || kind === 'box' ? kind : 'highlight');

/** The Professor's marks on the page; they let the pointer through. */
export function ProfessorMarks({ marks }: { marks: ProfessorMark[] }) {
  return (
    <div className="pdf-layer pdf-layer--professor" aria-hidden="true">
      {marks.map((mark, index) => {
        const kind = professorKind(mark.kind);
        return (
          <div
            key={mark.id ?? index}
            className={`pdf-pmark pdf-pmark--${kind}`}
            data-mark-kind={kind}
            style={boxStyle(mark.rect ?? DEFAULT_REGION, mark.color || PROFESSOR_COLOR)}
          >
            {kind === 'underline' && mark.label && <span className="pdf-pmark__tag">{mark.label}</span>}
          </div>
        );
      })}
    </div>
  );
}

interface UserMarksProps {
  marks: UserMark[];
  page: { width: number; height: number };
  erasing: boolean;
  onErase(mark: UserMark): void;
}

/** The user's own marks; with the eraser each one is a button that removes it. */
export function UserMarks({ marks, page, erasing, onErase }: UserMarksProps) {
  const space = inkSpace(page);
  const boxes = marks.filter((mark) => mark.kind !== 'ink');
  const inks = marks.filter((mark) => mark.kind === 'ink');
  return (
    <div className={`pdf-layer pdf-layer--user${erasing ? ' pdf-layer--erasing' : ''}`}>
      <svg className="pdf-ink" viewBox={`0 0 ${space.width} ${space.height}`} preserveAspectRatio="none" aria-hidden="true">
        {inks.map((mark) => {
          const shape = inkShape(mark.points, page);
          if (!shape) return null;
          return shape.kind === 'dot' ? (
            <circle key={mark.id} data-mark-id={mark.id} cx={shape.cx} cy={shape.cy} r={shape.r} fill={mark.color} />
          ) : (
            <path key={mark.id} data-mark-id={mark.id} d={shape.d} fill={mark.color} />
          );
        })}
      </svg>
      {(erasing ? marks : boxes).map((mark) => {
        const style = boxStyle(mark.rect, mark.color);
        const className = `pdf-umark pdf-umark--${mark.kind}`;
        return erasing ? (
          <button
            key={mark.id}
            type="button"
            className={className}
            style={style}
            data-mark-id={mark.id}
            aria-label={`Apagar ${mark.kind === 'note' ? 'nota' : 'marca'}${mark.text ? `: ${mark.text.slice(0, 40)}` : ''}`}
            onClick={(event) => {
              event.stopPropagation();
              onErase(mark);
            }}
          />
        ) : (
          <div key={mark.id} className={className} style={style} data-mark-id={mark.id} data-mark-kind={mark.kind} aria-hidden="true" />
        );
      })}
    </div>
  );
}
