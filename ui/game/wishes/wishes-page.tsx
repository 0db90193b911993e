import { Loader2 } from 'lucide-react';
import { useEffect, useState } from 'react';
import { api } from '../../foundation/api/client';
import { DictationField } from '../../foundation/assistant/dictation-field';
import { EmptyPanel } from '../../foundation/components/empty-panel';
import { ErrorPanel } from '../../foundation/components/error-panel';
import { LoadingPanel } from '../../foundation/components/loading-panel';
import { StaleBanner } from '../../foundation/components/stale-banner';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { messageOr } from '../../foundation/errors/error-message';
import { useEventStream } from '../../foundation/live/window-event-stream';
import { useLiveRefresh } from '../../foundation/live/use-live-refresh';
import { useStaleCache } from '../../foundation/live/use-stale-cache';
import { WishCard } from './wish-card';
import { sortWishes, type Wish } from './wish-texts';
import './wishes.css';

const WISH_EVENT_TYPES = ['WISH', 'QUEST'];

const readWishes = async (): Promise<Wish[]> => {
  const answer = await api.listWishes();
  return Array.isArray(answer) ? (answer as Wish[]) : [];
};

/** Long-range wishes turned into plans of recurring quests. */
export default function WishesPage() {
  const list = useStaleCache<Wish[]>('wishes', readWishes);
  const [text, setText] = useState('');
  const [planning, setPlanning] = useState(false);
  const [planError, setPlanError] = useState('');
  // Bumped whenever the linked quests may have changed, so every card reads its quests again.
  const [questsVersion, setQuestsVersion] = useState(0);
  const { showAlert, showConfirm, dialog } = useDialogs();
  const stream = useEventStream();

  useLiveRefresh(list.reload, WISH_EVENT_TYPES);
  useEffect(
    () => stream.subscribe((event) => WISH_EVENT_TYPES.includes(event.event_type) && setQuestsVersion((version) => version + 1)),
    [stream],
  );

  const wishes = list.data ?? [];
  const loadError = list.error ? messageOr(list.error, 'Falha ao carregar desejos') : '';

  const plan = async () => {
    const title = text.trim();
    if (!title || planning) return;
    setPlanning(true);
    setPlanError('');
    try {
      await api.planWish(title);
      setText('');
      await list.reload();
    } catch (failure) {
      setPlanError(messageOr(failure, 'Falha ao gerar plano'));
    } finally {
      setPlanning(false);
    }
  };

  const change = async (send: () => Promise<unknown>) => {
    try {
      await send();
    } catch (failure) {
      await showAlert(`Falha: ${messageOr(failure, 'erro desconhecido')}`);
      return;
    }
    setQuestsVersion((version) => version + 1);
    await list.reload();
  };
  const remove = async (wish: Wish) => {
    const confirmed = await showConfirm('Apagar este desejo? Metas vinculadas serão canceladas.', { confirmLabel: 'Apagar', destructive: true });
    if (confirmed) await change(() => api.deleteWish(wish.id));
  };

  return (
    <section className="wishes" data-tesseract-panel aria-labelledby="ov-page-heading">
      <form
        className="wishes-form"
        onSubmit={(event) => {
          event.preventDefault();
          void plan();
        }}
      >
        <DictationField singleLine value={text} onChange={setText} disabled={planning} label="Desejo" placeholder="Um desejo… ex: aprender japonês" limit="wishTitle" />
        <button type="submit" className="ov-button ov-button--primary" disabled={planning} aria-busy={planning}>
          {planning ? (
            <>
              <Loader2 size={14} className="wish-spin" aria-hidden="true" /> orvel planeja…
            </>
          ) : (
            'Criar plano'
          )}
        </button>
      </form>
      {planning && (
        <p className="wish-muted" role="status">
          orvel pesquisa (web, PT+EN) e transforma o desejo em metas recorrentes. Pode levar alguns segundos…
        </p>
      )}
      {planError && <p className="wish-error" role="alert">{planError}</p>}
      {(list.stale || (loadError && wishes.length > 0)) && <StaleBanner at={list.at} onRetry={() => void list.reload()} />}
      {list.loading && list.data === undefined ? (
        <LoadingPanel message="orvel consulta os desejos da sua conta…" />
      ) : loadError && wishes.length === 0 ? (
        <ErrorPanel detail={loadError} onRetry={() => void list.reload()} />
      ) : wishes.length === 0 ? (
        <EmptyPanel title="Nenhum desejo registrado." hint="Descreva seu objetivo para criar um plano com pequenos passos." />
      ) : (
        <div className="wishes-grid">
          {sortWishes(wishes).map((wish) => (
            <WishCard
              key={wish.id}
              wish={wish}
              questsVersion={questsVersion}
              onStatus={(status) => void change(() => api.updateWish(wish.id, { status }))}
              onDelete={() => void remove(wish)}
            />
          ))}
        </div>
      )}
      {dialog}
    </section>
  );
}
