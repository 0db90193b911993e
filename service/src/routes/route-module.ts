import type { Router } from '../http/router';
import type { ServiceContext } from '../service-context';

/** One feature area's endpoints; each is registered once in route-modules.ts. */
export type RouteModule = (router: Router, ctx: ServiceContext) => void;
