import { Loader2 } from 'lucide-react';
import { useEffect, useId, useRef, useState, type KeyboardEvent } from 'react';
import { api } from '../../foundation/api/client';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { accountStorage } from '../../foundation/session/account-storage';
import { useAuth } from '../../foundation/session/auth-context';
import type { OverlayProps } from '../../foundation/shell/composition';
import './study.css';

export const invitationKey = (userId: string) => `onboarding_done_v1:${userId}`;
const SUGGESTIONS = ['Matemática do ENEM', 'Inglês técnico', 'React', 'Estatística'];

/** Should the invitation show for this user; a user who already closed it is acknowledged silently. */
export function invitationPending(userId: string | undefined, isNewSignup: boolean): boolean {
  if (!isNewSignup || !userId) return false;
  try {
    return accountStorage.getItem(invitationKey(userId)) !== '1';
  } catch {
    return true;
  }
}

/** After a sign-up: asks what to learn and creates the first track with it. */
export function FirstRunInvitation({ go, refreshStudy }: OverlayProps) {
  const { user, isAuthenticated, isNewSignup, ackNewSignup } = useAuth();
  const userId = user?.user_id;
  const pending = isAuthenticated && invitationPending(userId, isNewSignup);
  useEffect(() => {
    if (isAuthenticated && isNewSignup && userId && !pending) ackNewSignup();
  }, [isAuthenticated, isNewSignup, userId, pending, ackNewSignup]);
  if (!pending || !userId) return null;
  return <InvitationDialog userId={userId} go={go} refreshStudy={refreshStudy} onDone={ackNewSignup} />;
}

function InvitationDialog({ userId, go, refreshStudy, onDone }: OverlayProps & { userId: string; onDone(): void }) {
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  const [error, setError] = useState('');
  const field = useRef<HTMLTextAreaElement | HTMLInputElement | null>(null);
  const box = useRef<HTMLDivElement>(null);
  const titleId = useId();
  useEffect(() => field.current?.focus(), []);

  const close = (created: boolean) => {
    try {
      accountStorage.setItem(invitationKey(userId), '1');
    } catch {
      // Without storage the invitation may come back on the next sign-up; nothing is lost.
    }
    onDone();
    if (created) {
      void refreshStudy();
      go('study');
    }
  };

  async function create() {
    const topic = text.trim();
    if (!topic || busy) return;
    setBusy(true);
    setError('');
    try {
      await api.createStudyTrack({ title: topic, topic });
      close(true);
    } catch (failure) {
      setError(failure instanceof Error && failure.message ? failure.message : 'Falha ao criar a trilha.');
      setBusy(false);
    }
  }

  // Focus stays inside the invitation while it is open.
  const trap = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'Escape' && !busy) {
      event.preventDefault();
      close(false);
      return;
    }
    if (event.key !== 'Tab' || !box.current) return;
    const focusable = [...box.current.querySelectorAll<HTMLElement>('button:not(:disabled), textarea, input')];
    const first = focusable[0];
    const last = focusable[focusable.length - 1];
    if (event.shiftKey && document.activeElement === first) {
      event.preventDefault();
      last?.focus();
    } else if (!event.shiftKey && document.activeElement === last) {
      event.preventDefault();
      first?.focus();
    }
  };

  return (
    <div className="study-invite">
      <div ref={box} className="study-invite__box" role="dialog" aria-modal="true" aria-labelledby={titleId} onKeyDown={trap}>
        <span className="study-kicker">[ Despertar · 1 de 1 ]</span>
        <h2 id={titleId}>Você foi escolhido.</h2>
        <p>O que você quer aprender? orvel cria sua primeira trilha e gera a lição do dia no seu nível.</p>
        <DictationField value={text} onChange={setText} rows={3} label="O que você quer aprender" placeholder="ex: funções do 2º grau, inglês para entrevistas, estatística básica" inputRef={field} disabled={busy} />
        <div className="study-invite__chips">
          {SUGGESTIONS.map((suggestion) => (
            <button key={suggestion} type="button" className="ov-button" aria-pressed={text === suggestion} disabled={busy} onClick={() => setText(suggestion)}>
              {suggestion}
            </button>
          ))}
        </div>
        {error && (
          <p className="study-warn" role="alert">
            {error}
          </p>
        )}
        <div className="study-row">
          <button type="button" className="ov-button ov-button--primary" disabled={busy || !text.trim()} onClick={() => void create()}>
            {busy && <Loader2 size={14} className="ov-spin" aria-hidden="true" />}
            Criar minha trilha
          </button>
          <button type="button" className="ov-button" disabled={busy} onClick={() => close(false)}>
            Pular
          </button>
        </div>
      </div>
    </div>
  );
}
