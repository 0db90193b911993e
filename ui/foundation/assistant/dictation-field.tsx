import { Loader2, Mic, Square, X } from 'lucide-react';
import {
  useCallback, useEffect, useRef, useState,
  type CSSProperties, type KeyboardEvent, type Ref,
} from 'react';
import type { FieldLimitName } from '../limits/field-limits';
import { useFieldLimit } from '../limits/use-field-limit';
import { isPermissionError, type DictationError } from './dictation-errors';
import { canAskForMicrophoneAgain, forgetMicrophoneRefusal } from './microphone-access';
import { insertDictation, type Selection } from './dictation-insert';
import { browserDictationPlatform } from './dictation-platform';
import { startDictation, type DictationPhase, type DictationPlatform, type DictationSession } from './dictation-session';
import './assistant.css';

type TextElement = HTMLTextAreaElement | HTMLInputElement;

export interface DictationFieldProps {
  readonly value: string;
  readonly onChange: (value: string) => void;
  readonly disabled?: boolean;
  readonly className?: string;
  readonly style?: CSSProperties;
  /** A single-line input instead of the multi-line text area. */
  readonly singleLine?: boolean;
  readonly rows?: number;
  readonly placeholder?: string;
  /** Accessible name of the text box. */
  readonly label?: string;
  readonly id?: string;
  /** The shared limit of this text box: it stops there and counts near the end. */
  readonly limit?: FieldLimitName;
  readonly onKeyDown?: (event: KeyboardEvent<TextElement>) => void;
  readonly inputRef?: Ref<TextElement>;
  /** Extra attributes for the text box (such as data markers the shell looks for). */
  readonly inputProps?: Readonly<Record<`data-${string}`, string | boolean>>;
  /** The speech platform; tests pass fakes. */
  readonly platform?: DictationPlatform;
}

interface Activity {
  readonly phase: DictationPhase;
  readonly engine: string;
  readonly partial: string;
}

const IDLE: Activity = { phase: 'idle', engine: '', partial: '' };
const BUSY_PHASES: readonly DictationPhase[] = ['starting', 'finishing', 'transcribing'];

function statusText(activity: Activity): string {
  if (activity.phase === 'transcribing') return 'Transcrevendo a gravação…';
  if (activity.partial) return activity.partial;
  if (activity.phase === 'listening') return `Pode falar · ${activity.engine}`;
  return 'Preparando o microfone…';
}

/** A text box with a microphone button that fills in text by speech. */
export function DictationField(props: DictationFieldProps) {
  const { value, onChange, disabled = false, singleLine = false, platform } = props;
  const [activity, setActivity] = useState<Activity>(IDLE);
  const [error, setError] = useState<DictationError | null>(null);
  const [recordingMode, setRecordingMode] = useState(false);
  const field = useRef<TextElement | null>(null);
  /** Until the user has been in the field, dictation goes at the end of its text. */
  const visited = useRef(false);
  const session = useRef<DictationSession | null>(null);
  /** Identifies the field's current session; updates from an older one are ignored. */
  const owner = useRef<object | null>(null);
  const limit = useFieldLimit(props.limit, value);
  const latest = useRef({ value, onChange });
  latest.current = { value, onChange };

  const setField = useCallback(
    (element: TextElement | null) => {
      field.current = element;
      const ref = props.inputRef;
      if (typeof ref === 'function') ref(element);
      else if (ref) (ref as { current: TextElement | null }).current = element;
    },
    [props.inputRef],
  );

  const cancel = useCallback(() => {
    session.current?.cancel();
    session.current = null;
  }, []);

  const start = () => {
    const element = field.current;
    const atStart: { value: string; selection: Selection } = {
      value,
      selection:
        element && visited.current
          ? { start: element.selectionStart ?? value.length, end: element.selectionEnd ?? value.length }
          : { start: value.length, end: value.length },
    };
    setError(null);
    const token = {};
    owner.current = token;
    session.current = startDictation(
      {
        update: (phase, engine, partial) => {
          if (owner.current !== token) return;
          setActivity(phase === 'idle' ? IDLE : { phase, engine, partial });
          if (phase === 'idle') session.current = null;
        },
        result: (text) => {
          const next = insertDictation(latest.current.value, atStart, text);
          latest.current.onChange(next.value);
          requestAnimationFrame(() => {
            const target = field.current;
            if (!target) return;
            target.focus();
            target.setSelectionRange(next.caret, next.caret);
          });
        },
        failed: (failure) => {
          setError(failure);
          setRecordingMode(true);
        },
      },
      platform ?? browserDictationPlatform(),
      { recordingMode },
    );
  };

  // A disabled field, a hidden window and a field that goes away all end the session.
  useEffect(() => {
    if (disabled) cancel();
  }, [disabled, cancel]);
  useEffect(() => {
    const onVisibility = () => {
      if (document.hidden) cancel();
    };
    document.addEventListener('visibilitychange', onVisibility);
    return () => {
      document.removeEventListener('visibilitychange', onVisibility);
      cancel();
    };
  }, [cancel]);

  const active = activity.phase !== 'idle';
  const listening = activity.phase === 'listening';
  const busy = BUSY_PHASES.includes(activity.phase);
  const micLabel = listening ? 'Parar ditado' : recordingMode ? 'Gravar para transcrever' : 'Ditar mensagem';
  const shared = {
    ref: setField,
    value,
    disabled,
    id: props.id,
    placeholder: props.placeholder,
    ...limit.inputProps,
    'aria-label': props.label,
    className: 'ov-dictation__input',
    onKeyDown: props.onKeyDown,
    onFocus: () => {
      visited.current = true;
    },
    ...props.inputProps,
  };

  return (
    <div className={['ov-dictation', props.className].filter(Boolean).join(' ')} style={props.style}>
      <div className="ov-dictation__row">
        {singleLine ? (
          <input {...shared} type="text" onChange={(e) => onChange(e.target.value)} />
        ) : (
          <textarea {...shared} rows={props.rows ?? 3} onChange={(e) => onChange(e.target.value)} />
        )}
        {active && (
          <button type="button" className="ov-dictation__button" aria-label="Cancelar ditado" title="Cancelar ditado" onClick={cancel}>
            <X size={18} aria-hidden="true" />
          </button>
        )}
        <button
          type="button"
          className="ov-dictation__button ov-dictation__mic"
          aria-label={micLabel}
          title={micLabel}
          aria-pressed={listening}
          disabled={disabled || busy}
          onClick={() => (listening ? session.current?.stop() : start())}
        >
          {busy ? (
            <Loader2 size={18} className="ov-dictation__spinner" aria-hidden="true" />
          ) : listening ? (
            <Square size={16} aria-hidden="true" />
          ) : (
            <Mic size={18} aria-hidden="true" />
          )}
        </button>
      </div>
      {limit.hint}
      {error ? (
        <p className="ov-dictation__status ov-dictation__status--error" role="alert">
          {error.message}
          {isPermissionError(error) && canAskForMicrophoneAgain() && (
            <>
              {' '}
              <button type="button" className="ov-dictation__again" onClick={() => void forgetMicrophoneRefusal().then(start, () => undefined)}>
                Perguntar de novo
              </button>
            </>
          )}
        </p>
      ) : (
        active && (
          <p className="ov-dictation__status" aria-live="polite">
            {statusText(activity)}
          </p>
        )
      )}
    </div>
  );
}
