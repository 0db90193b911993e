import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { clearAccountData } from '../session/account-cleanup';
import type { AccountStorage } from '../session/account-storage';
import { draftKey, draftStore } from './draft-store';
import { isBlankText, isText, useDraft } from './use-draft';

let signedIn: string | null = 'u1';
vi.mock('../session/current-session', () => ({ currentSession: { userId: () => signedIn, token: () => 'tok' } }));

beforeEach(() => {
  signedIn = 'u1';
});

describe('draft store', () => {
  it('keeps each user their own drafts under versioned per-user keys, removed by the account-change cleanup', () => {
    let user: string | null = 'u1';
    const store = draftStore(() => user);
    store.write('command-bar', 'olá');
    user = 'u2';
    expect(store.read('command-bar', isText)).toBeNull();
    store.write('command-bar', 'outro');
    expect(Object.keys(localStorage).sort()).toEqual([draftKey('u1', 'command-bar'), draftKey('u2', 'command-bar')]);
    expect(draftKey('u1', 'note:7')).toBe('qz:draft-v1:u1:note:7');
    user = 'u1';
    expect(store.read('command-bar', isText)).toBe('olá');
    store.clear('command-bar');
    expect(store.read('command-bar', isText)).toBeNull();

    localStorage.setItem('qz:theme-v1', 'calmo');
    clearAccountData();
    expect(Object.keys(localStorage)).toEqual(['qz:theme-v1']);
  });

  it.each([
    ['unreadable JSON', '{nope'],
    ['a value of another shape', '{"text":1}'],
  ])('reads %s as no draft', (_, stored) => {
    localStorage.setItem(draftKey('u1', 'box'), stored);
    expect(draftStore(() => 'u1').read('box', isText)).toBeNull();
  });

  it('keeps nothing without a signed-in user and never throws when storage refuses', () => {
    draftStore(() => null).write('box', 'x');
    expect(localStorage.length).toBe(0);
    const refusing: AccountStorage = {
      getItem: () => {
        throw new Error('blocked');
      },
      setItem: () => {
        throw new DOMException('full', 'QuotaExceededError');
      },
      removeItem: () => {
        throw new Error('blocked');
      },
      key: () => null,
      length: 0,
    };
    const store = draftStore(() => 'u1', refusing);
    expect(() => (store.write('box', 'x'), store.clear('box'))).not.toThrow();
    expect(store.read('box', isText)).toBeNull();
  });
});

function Box({ box = 'test-box' as string | null }) {
  const draft = useDraft(box, () => '', { accept: isText, isEmpty: isBlankText });
  return (
    <>
      <textarea aria-label="texto" value={draft.value} onChange={(event) => draft.set(event.target.value)} />
      <button type="button" onClick={() => draft.clear('')}>
        enviar
      </button>
      {draft.restored && <p>recuperado</p>}
    </>
  );
}

describe('a text box with a draft', () => {
  it('stores every keystroke at once, restores it on the next mount and forgets it when sent', async () => {
    const user = userEvent.setup();
    const first = render(<Box />);
    await user.type(screen.getByLabelText('texto'), 'abc');
    // Written as typed, with no timer left to run: a killed program keeps it.
    expect(localStorage.getItem(draftKey('u1', 'test-box'))).toBe('"abc"');
    first.unmount();

    const second = render(<Box />);
    expect(screen.getByLabelText<HTMLTextAreaElement>('texto').value).toBe('abc');
    screen.getByText('recuperado');
    await user.click(screen.getByRole('button', { name: 'enviar' }));
    expect(screen.getByLabelText<HTMLTextAreaElement>('texto').value).toBe('');
    expect(localStorage.length).toBe(0);
    second.unmount();
  });

  it('removes the key when the box is emptied and keeps nothing for a box without a name', async () => {
    const user = userEvent.setup();
    render(<Box />);
    const field = screen.getByLabelText('texto');
    await user.type(field, 'x');
    await user.clear(field);
    expect(localStorage.length).toBe(0);
    render(<Box box={null} />);
    await user.type(screen.getAllByLabelText('texto')[1], 'só na memória');
    expect(localStorage.length).toBe(0);
  });
});
