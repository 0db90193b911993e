import { memo } from 'react';
import { classifyReplyLine, type ReplyLine } from './reply-lines';
import { ReplyInline, ReplyPieces } from './reply-inline-view';
import type { ReplyPiece } from './reply-inline';
import type { InlineLine } from './reply-units';

const headingClass = (level: number) => (level <= 2 ? 'rr-heading rr-heading--large' : 'rr-heading');

function LineView({ line, last }: { line: ReplyLine; last: boolean }) {
  switch (line.kind) {
    case 'blank':
      return <br />;
    case 'dropped':
      return null;
    case 'rule':
      return <hr className="rr-rule" />;
    case 'heading':
      return (
        <div className={headingClass(line.level)} role="heading" aria-level={line.level}>
          <ReplyInline text={line.text} />
        </div>
      );
    case 'section':
      return <div className="rr-section">{line.text}</div>;
    case 'progress':
      return (
        <div className="rr-progress">
          <div className="rr-progress-head">
            <span>{line.label}</span>
            <span className="rr-progress-amounts">{`${line.amounts} · ${line.percent}%`}</span>
          </div>
          <div className="rr-progress-track" role="progressbar" aria-label={line.label} aria-valuenow={line.fill} aria-valuemin={0} aria-valuemax={100}>
            <div className={`rr-progress-fill rr-tone-${line.tone}`} style={{ width: `${line.fill}%` }} />
          </div>
        </div>
      );
    case 'stats':
      return (
        <div className="rr-stats">
          {line.chips.map((chip, i) => (
            <span key={i} className="rr-chip rr-stat">
              <span aria-hidden="true">{chip.symbol}</span> {chip.code} <strong>{chip.value}</strong>
            </span>
          ))}
        </div>
      );
    case 'event':
      return (
        <div className="rr-event">
          <span className="rr-event-time">{line.time}</span>
          <span className={`rr-chip rr-tone-${line.tone}`}>{line.type}</span>
          <span className="rr-event-detail" title={line.detail}>{line.detail}</span>
        </div>
      );
    case 'points':
      return (
        <div className="rr-points">
          <span className={`rr-points-amount rr-tone-${line.tone}`}>{`${line.points} pontos`}</span> {line.text}
        </div>
      );
    case 'item':
      return (
        <span className="rr-item">
          <ReplyInline text={line.text} />
        </span>
      );
    case 'plain':
      return (
        <>
          <ReplyInline text={line.text} />
          {!last && <br />}
        </>
      );
  }
}

// A line redraws only when its own text (or its being last) changes: a reply that grows while it
// streams redraws its newest line, not every line before it.
const TextLine = memo(function TextLine({ text, last }: { text: string; last: boolean }) {
  return <LineView line={classifyReplyLine(text)} last={last} />;
});

type UnitRef = ((element: Element | null) => void) | undefined;

/** A run of a text block's lines, drawn line by line by shape. */
export function TextLinesView({ lines, endsBlock, unitRef }: { lines: string[]; endsBlock: boolean; unitRef: UnitRef }) {
  return (
    <div className="rr-unit" ref={unitRef}>
      {lines.map((line, i) => (
        <TextLine key={i} text={line} last={endsBlock && i === lines.length - 1} />
      ))}
    </div>
  );
}

/**
 * Part of a line too long to lay out at once, drawn as its own box: the heading, item or
 * paragraph it belongs to continues in the next part.
 */
export function LinePartView({ line, pieces, first, unitRef }: { line: InlineLine; pieces: ReplyPiece[]; first: boolean; unitRef: UnitRef }) {
  const drawn = <ReplyPieces pieces={pieces} />;
  if (line.kind === 'heading') {
    return first ? (
      <div className={`rr-unit ${headingClass(line.level)}`} role="heading" aria-level={line.level} ref={unitRef}>{drawn}</div>
    ) : (
      <div className={`rr-unit ${headingClass(line.level)} rr-heading--continued`} ref={unitRef}>{drawn}</div>
    );
  }
  return <div className={line.kind === 'item' ? 'rr-unit rr-item' : 'rr-unit'} ref={unitRef}>{drawn}</div>;
}
