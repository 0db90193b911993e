import type { TreeGroup } from '../knowledge-tree/knowledge-tree';
import type { Concept, StudyTrack } from '../tracks/study-records';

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
