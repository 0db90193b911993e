import { useCallback, useMemo, useRef, useState } from 'react';
import { useDialogs } from '../../foundation/components/use-dialogs';
import { ModalFrame } from '../../foundation/components/modal-frame';
import { useNarrowWindow } from '../../foundation/assistant/use-narrow-window';
import { useHunts } from '../../game/hunts/hunt-context';
import type { ArchitectRequest, ChatMessage, Thread } from './conversation-types';
import { useConversation } from './use-conversation';
import { ArchitectHeader } from './architect-header';
import { Composer } from './composer';
import { FocusStrip } from './focus-strip';
import { MessageList } from './message-list';
import type { MessageActions } from './message-view';
import { ThreadList } from './thread-list';
import { ThreadTabs } from './thread-tabs';
import { UniversityPanel } from './university-panel';
import { cut, displayOrder, isPermanent, TITLE_MAX } from './thread-rules';
import './architect.css';

export type { ArchitectRequest } from './conversation-types';

export interface ArchitectPageProps {
  readonly initialRequest: ArchitectRequest | null;
  readonly onRequestConsumed: () => void;
  readonly compact: boolean;
  /** Navigates to a route; by default through the address fragment. */
  readonly go?: (route: string) => void;
}

const PERMANENT_NOTICE =
  'A seção Geral é permanente: ela guarda as diretrizes que o Sistema inteiro segue. Para remover uma diretriz específica, use a página Memórias.';
const goByAddress = (route: string) => {
  window.location.hash = `#/${route}`;
};

/** The assistant conversation: threads kept on the device, streamed runs with their tools, and the voice. */
export default function ArchitectPage({ initialRequest, onRequestConsumed, compact, go = goByAddress }: ArchitectPageProps) {
  const { hunt } = useHunts();
  const conversation = useConversation({ initialRequest, onRequestConsumed, activeHuntCardId: hunt?.cardId ?? null });
  const { threads, run, status, speech, send, retry } = conversation;
  const { showAlert, showConfirm, dialog } = useDialogs();
  const narrow = useNarrowWindow(800);
  const overlay = compact || narrow;
  const [listOpen, setListOpen] = useState(false);
  const running = run.live;
  const ordered = useMemo(() => displayOrder(threads.threads), [threads.threads]);
  const activeId = threads.view.threadId;

  const select = (id: string) => {
    if (running) return;
    threads.show(id);
    setListOpen(false);
  };
  const create = () => {
    if (running) return;
    threads.createThread();
    setListOpen(false);
  };
  const rename = (id: string, text: string) => {
    const title = cut(text.trim(), TITLE_MAX);
    const thread = threads.threads.find((entry) => entry.id === id);
    if (!title || !thread || isPermanent(id) || title === thread.title) return;
    threads.patchThread(id, () => ({ title, titleEdited: true }));
  };
  const remove = async (thread: Thread) => {
    if (running) return;
    if (isPermanent(thread.id)) {
      await showAlert(PERMANENT_NOTICE);
      return;
    }
    const confirmed = await showConfirm(`Apagar a conversa "${thread.title || '?'}"?`, { confirmLabel: 'Apagar', destructive: true });
    if (confirmed && !run.live) threads.removeThread(thread.id);
  };

  // The message actions stay the same object, so a streaming answer redraws only itself.
  const latestSpeech = useRef(speech);
  latestSpeech.current = speech;
  const listen = useCallback((message: ChatMessage) => latestSpeech.current.toggle(message), []);
  const openBoard = useCallback(() => go('board'), [go]);
  const actions: MessageActions = useMemo(
    () => ({ speechEnabled: status.speechEnabled, onListen: listen, onRetry: retry, onOpenBoard: openBoard }),
    [listen, openBoard, retry, status.speechEnabled],
  );

  const list = (
    <ThreadList
      threads={ordered}
      activeId={activeId}
      running={running}
      onSelect={select}
      onCreate={create}
      onRename={rename}
      onDelete={(thread) => void remove(thread)}
      footer={<UniversityPanel />}
    />
  );

  return (
    <section className="architect" data-compact={compact} aria-label="Arquiteto">
      {compact && (
        <ThreadTabs threads={ordered} activeId={activeId} running={running} onSelect={select} onCreate={create} onOpenAll={() => setListOpen(true)} />
      )}
      {!overlay && <aside className="architect-side">{list}</aside>}
      {overlay && listOpen && (
        <ModalFrame label="Conversas" onDismiss={() => setListOpen(false)} className="architect-overlay">
          {list}
        </ModalFrame>
      )}
      <div className="architect-main">
        <ArchitectHeader
          reach={status.reach}
          speechEnabled={status.speechEnabled}
          speech={speech}
          figures={status.figures}
          onOpenList={overlay && !compact ? () => setListOpen(true) : undefined}
          onGo={go}
        />
        <FocusStrip />
        {status.reach === 'unavailable' && (
          <p className="architect-notice">O assistente está indisponível no momento. Você pode tentar enviar novamente.</p>
        )}
        {threads.unkept && (
          <p className="architect-notice architect-notice--warn" role="alert">
            O armazenamento do aparelho está cheio: a última mensagem desta conversa não foi guardada e se perde ao fechar o app. Apague conversas antigas para liberar espaço.
          </p>
        )}
        {speech.refusal && (
          <p className="architect-notice architect-notice--warn" role="alert">
            {speech.refusal}
            <button type="button" className="ov-button" onClick={speech.dismissRefusal}>
              Dispensar
            </button>
          </p>
        )}
        <MessageList messages={threads.view.messages} actions={actions} playingId={speech.playingId} running={running} onPrompt={send} />
        <Composer running={running} speechEnabled={status.speechEnabled} speech={speech} onSend={send} onStop={run.stop} />
      </div>
      {dialog}
    </section>
  );
}
