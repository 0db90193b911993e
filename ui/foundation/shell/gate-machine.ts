/**
 * The sign-in gate over the tesseract and the entry into it.
 *
 *   gate:  open → leaving (760 ms, while the dive takes the panel) → closed
 *          open → closed (dive declined, or a session restored at start-up)
 *   entry: none → in (dive accepted) → arrived (dive ended) → none (after 1.2 s)
 *          none → cut (dive declined)
 */
export type GateState = 'open' | 'leaving' | 'closed';
export type EntryState = 'none' | 'in' | 'cut' | 'arrived';

export interface GateModel {
  signedIn: boolean;
  gate: GateState;
  entry: EntryState;
  /** A sign-in through the gate is under way. */
  attempting: boolean;
}

export type GateAction =
  | { type: 'auth'; signedIn: boolean }
  | { type: 'start' }
  | { type: 'fail' }
  | { type: 'enter'; accepted: boolean }
  | { type: 'left' }
  | { type: 'intro-started' }
  | { type: 'entered' }
  | { type: 'settled' };

export const LEAVING_MS = 760;
export const ARRIVED_MS = 1200;

export const INITIAL_GATE: GateModel = { signedIn: false, gate: 'open', entry: 'none', attempting: false };

function settle(model: GateModel): GateModel {
  if (!model.signedIn || model.gate !== 'open') return model;
  if (!model.attempting || model.entry === 'cut') return { ...model, gate: 'closed' };
  if (model.entry === 'in') return { ...model, gate: 'leaving' };
  return model;
}

export function gateReducer(model: GateModel, action: GateAction): GateModel {
  switch (action.type) {
    case 'auth':
      if (!action.signedIn) return INITIAL_GATE;
      return settle({ ...model, signedIn: true });
    case 'start':
      return { ...model, attempting: true, entry: 'none' };
    case 'fail':
      return { ...model, attempting: false };
    case 'enter':
      return settle({ ...model, entry: action.accepted ? 'in' : 'cut' });
    case 'left':
      return model.gate === 'leaving' ? { ...model, gate: 'closed' } : model;
    case 'intro-started':
      return { ...model, attempting: false };
    case 'entered':
      return model.entry === 'in' ? { ...model, entry: 'arrived' } : model;
    case 'settled':
      return model.entry === 'arrived' || model.entry === 'cut' ? { ...model, entry: 'none' } : model;
  }
}
