import { useEffect, useState } from 'react';
import { api } from '../../foundation/api/client';
import { KnowledgeTree, type TreeGroup, type TreeNode } from '../knowledge-tree/knowledge-tree';
import type { Concept, Id, StudyLesson, StudyTrack } from './study-records';

export type RoomStage = 'ler' | 'arvore' | 'resultado';

export interface LessonRoomProps {
  track: StudyTrack;
  stage: RoomStage;
  lesson: StudyLesson | null;
  concepts: Concept[];
  tracks: StudyTrack[];
  lessonBusy: boolean;
  onRequestLesson(trackId: Id): void;
  onClose(): void;
}

/**
 * The lesson room of a track. Until the full room (reading, questions, narration, result) is
 * plugged in here, it offers the knowledge tree and a plain view of the lesson's title.
 */
/** All tracks' concepts grouped by track, in order of first appearance. */
export function groupByTrack(concepts: Concept[], tracks: StudyTrack[]): TreeGroup[] {
  const groups = new Map<string, TreeGroup>();
  for (const concept of concepts) {
    const key = String(concept.track_id ?? '');
    if (!groups.has(key)) groups.set(key, { titulo: tracks.find((item) => String(item.id) === key)?.title || 'trilha', conceitos: [] });
    groups.get(key)!.conceitos.push(concept);
  }
  return [...groups.values()];
}

export function LessonRoom({ track, stage, lesson, concepts, tracks, lessonBusy, onRequestLesson, onClose }: LessonRoomProps) {
  const groups: TreeGroup[] = concepts.length > 0 ? [{ titulo: track.title || 'trilha', conceitos: concepts }] : [];
  const [allGroups, setAllGroups] = useState<TreeGroup[] | null>(null);
  useEffect(() => {
    if (stage !== 'arvore') return undefined;
    let current = true;
    api.getStudyKnowledgeAll<{ concepts?: Concept[] }>().then(
      (answer) => current && setAllGroups(groupByTrack(Array.isArray(answer?.concepts) ? answer.concepts : [], tracks)),
      () => current && setAllGroups([]),
    );
    return () => {
      current = false;
    };
  }, [stage, tracks]);
  return (
    <section className="study-room" aria-label="Sala da lição">
      <div className="study-row study-row--spread">
        <span className="study-kicker">{track.title}</span>
        <button type="button" className="ov-button" onClick={onClose}>
          Voltar à trilha
        </button>
      </div>
      {stage === 'arvore' ? (
        <KnowledgeTree
          trackGroups={groups}
          allGroups={allGroups}
          trackTitle={track.title}
          lessonBusy={lessonBusy}
          onRequestLesson={(node: TreeNode) => onRequestLesson(node.trackId ?? track.id)}
        />
      ) : (
        <div className="study-box">
          <h2 className="study-box__title">{lesson?.title ?? 'Lição'}</h2>
          <p className="study-muted">A leitura e as questões desta lição abrem aqui.</p>
        </div>
      )}
    </section>
  );
}
