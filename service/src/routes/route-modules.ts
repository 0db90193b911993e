import type { RouteModule } from './route-module';
import { authRoutes } from './auth';
import { accountRoutes } from './account';
import { eventRoutes } from './events';
import { syncRoutes } from './sync';
import { gameRoutes } from './game';
import { gameArmyRoutes } from './game-army';
import { studyRoutes } from './study';
import { studySourceRoutes } from './study-sources';
import { studyGenerationRoutes } from './study-generation';
import { studyReviewRoutes } from './study-review';
import { studyLessonRoutes } from './study-lessons';
import { huntRoutes } from './hunts';
import { boardRoutes } from './board';
import { recurringRoutes } from './recurring';
import { wishRoutes } from './wishes';
import { boardLabelRoutes } from './board-labels';
import { projectRoutes } from './projects';
import { notesRoutes } from './notes';
import { memoryRoutes } from './memories';
import { profileRoutes } from './profile';
import { analyticsRoutes } from './analytics';
import { paperRoutes } from './papers';
import { chatRoutes } from './chat';
import { universityRoutes } from './university';
import { integrationRoutes } from './integrations';
import { adminRoutes } from './admin';
import { tutorRoutes } from './tutor';
import { voiceRoutes } from './voice';

/** Every feature area's endpoints; a new area adds its module here. */
export const ROUTE_MODULES: RouteModule[] = [
  authRoutes,
  accountRoutes,
  eventRoutes,
  syncRoutes,
  gameRoutes,
  gameArmyRoutes,
  studyRoutes,
  studySourceRoutes,
  studyGenerationRoutes,
  studyReviewRoutes,
  studyLessonRoutes,
  huntRoutes,
  boardRoutes,
  recurringRoutes,
  wishRoutes,
  boardLabelRoutes,
  projectRoutes,
  notesRoutes,
  memoryRoutes,
  profileRoutes,
  analyticsRoutes,
  paperRoutes,
  chatRoutes,
  universityRoutes,
  integrationRoutes,
  adminRoutes,
  tutorRoutes,
  voiceRoutes,
];
