// The lesson room plugs into the study page here.
export { LessonRoom, type RoomRefresh } from '../lesson/lesson-room';
export type { RoomStage } from '../lesson/lesson-types';
