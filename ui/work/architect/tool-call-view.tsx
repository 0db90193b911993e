import { ArrowUpRight, LoaderCircle } from 'lucide-react';
import { memo } from 'react';
import { RichReply } from '../rich-reply/rich-reply';
import type { ToolCall } from './conversation-types';
import { isSuccessResult, toolKind, toolLabel } from './tool-labels';

interface ToolCallViewProps {
  call: ToolCall;
  onOpenBoard: () => void;
}

/** A tool at work (its name and the arguments as they stream) or its result, drawn by its kind. */
export const ToolCallView = memo(function ToolCallView({ call, onOpenBoard }: ToolCallViewProps) {
  const label = toolLabel(call.name);
  if (call.result === undefined) {
    return (
      <div className="architect-tool architect-tool--running" role="status">
        <LoaderCircle size={15} className="architect-spin" aria-hidden="true" /> {label}
        {call.args && <code className="architect-tool__args">{call.args}</code>}
      </div>
    );
  }
  const kind = toolKind(call.name);
  if (kind === 'read') {
    return (
      <section className="architect-tool" aria-label={label}>
        <h4 className="architect-tool__head">{label}</h4>
        <RichReply text={call.result} onOpenBoard={onOpenBoard} />
      </section>
    );
  }
  if (kind === 'write') {
    const success = isSuccessResult(call.result);
    return (
      <section className={`architect-tool architect-tool--write${success ? ' architect-tool--ok' : ''}`} aria-label={label}>
        <h4 className="architect-tool__head">{label}</h4>
        <pre className="architect-tool__text">{call.result}</pre>
        <button type="button" className="ov-button" onClick={onOpenBoard}>
          <ArrowUpRight size={15} aria-hidden="true" /> Abrir Tarefas
        </button>
      </section>
    );
  }
  return (
    <details className="architect-tool">
      <summary>{label}: resultado</summary>
      <pre className="architect-tool__text">{call.result}</pre>
    </details>
  );
});
