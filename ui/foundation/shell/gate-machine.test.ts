import { gateReducer, INITIAL_GATE, type GateAction, type GateModel } from './gate-machine';

const run = (actions: GateAction[], from: GateModel = INITIAL_GATE) => actions.reduce(gateReducer, from);

describe('sign-in gate', () => {
  it.each<[string, GateAction[], Partial<GateModel>]>([
    ['a restored session closes the gate at once', [{ type: 'auth', signedIn: true }], { gate: 'closed', entry: 'none' }],
    [
      'a sign-in whose dive was accepted leaves, then closes',
      [{ type: 'start' }, { type: 'auth', signedIn: true }, { type: 'enter', accepted: true }],
      { gate: 'leaving', entry: 'in' },
    ],
    [
      'a sign-in whose dive was declined closes at once',
      [{ type: 'start' }, { type: 'auth', signedIn: true }, { type: 'enter', accepted: false }],
      { gate: 'closed', entry: 'cut' },
    ],
    [
      'the gate stays open while the signed-in answer waits for the panel hand-off',
      [{ type: 'start' }, { type: 'auth', signedIn: true }],
      { gate: 'open', attempting: true },
    ],
    ['a failed sign-in keeps the gate open', [{ type: 'start' }, { type: 'fail' }], { gate: 'open', attempting: false }],
    [
      'leaving becomes closed, the dive ends in arrived, then settles',
      [
        { type: 'start' },
        { type: 'auth', signedIn: true },
        { type: 'enter', accepted: true },
        { type: 'left' },
        { type: 'intro-started' },
        { type: 'entered' },
      ],
      { gate: 'closed', entry: 'arrived', attempting: false },
    ],
    [
      'signing out reopens everything',
      [{ type: 'auth', signedIn: true }, { type: 'auth', signedIn: false }],
      { gate: 'open', entry: 'none', signedIn: false },
    ],
  ])('%s', (_label, actions, expected) => {
    expect(run(actions)).toMatchObject(expected);
  });
});
