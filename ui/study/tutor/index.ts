// What the study screens use of the tutor: the panel, the selection watcher with its button, and the lists.
export { TutorPanel, type TutorPanelProps } from './tutor-panel';
export { useSelectionWatcher, type WatchedSelection, type SelectionBox } from './selection-watcher';
export { DoubtButton } from './doubt-button';
export { DoubtList } from './doubt-list';
export { MaterialsPanel } from './materials-panel';
export type { Doubt, QuestionReview, TutorMode, TutorRequest } from './tutor-records';
