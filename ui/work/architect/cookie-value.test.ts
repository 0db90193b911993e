import { cleanCookieValue, sessionCookie } from './cookie-value';
import { tabThreads } from './thread-tabs';

describe('pasted university cookies', () => {
  it.each([
    ['a bare value', '  abc123  ', 'abc123'],
    ['a trailing semicolon', 'abc123;', 'abc123'],
    ['the cookie with its name', 'd2lSessionVal=abc123', 'abc123'],
    ['its name inside a whole cookie header', 'foo=1; d2lSessionVal=abc123; d2lSecureSessionVal=zzz', 'abc123'],
    ['its name followed by spaces', 'd2lSessionVal=abc123 other', 'abc123'],
    ['another name: the text after the last "="', 'x=y=abc123', 'abc123'],
    ['an empty text', '   ', ''],
  ])('cleans %s', (_case, pasted, value) => {
    expect(cleanCookieValue(pasted, 'd2lSessionVal')).toBe(value);
  });

  it('does not take the secure cookie for the session cookie of the same prefix', () => {
    expect(cleanCookieValue('d2lSecureSessionVal=sec', 'd2lSessionVal')).toBe('sec');
    expect(cleanCookieValue('d2lSessionVal=a; d2lSecureSessionVal=sec', 'd2lSecureSessionVal')).toBe('sec');
  });

  it('sends the secure cookie only when given', () => {
    expect(sessionCookie('a', 'b')).toBe('d2lSessionVal=a; d2lSecureSessionVal=b');
    expect(sessionCookie('a', '')).toBe('d2lSessionVal=a');
  });
});

describe('compact tabs', () => {
  const threads = ['geral:u', 't1', 't2', 't3', 't4', 't5'].map((id) => ({ id, title: id, titleEdited: false, titled: false, updatedAt: 0 }));
  it.each([
    ['the thread in view among the first four', 't2', ['t1', 't2', 't3', 't4']],
    ['the thread in view further down, put first', 't5', ['t5', 't1', 't2', 't3']],
    ['the permanent thread in view, put first', 'geral:u', ['geral:u', 't1', 't2', 't3']],
  ])('shows %s', (_case, active, ids) => {
    expect(tabThreads(threads, active).map((thread) => thread.id)).toEqual(ids);
  });
});
