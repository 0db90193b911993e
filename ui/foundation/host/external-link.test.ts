import { describe, expect, it } from 'vitest';
import { validateExternalUrl } from './external-link';

describe('addresses the host may open', () => {
  it.each([
    ['https://example.org/a', {}, true],
    ['http://example.org/a', {}, false],
    ['http://127.0.0.1:8787/api/v1/x', {}, false],
    ['http://127.0.0.1:8787/api/v1/x', { loopbackHttp: true }, true],
    ['http://localhost/x', { loopbackHttp: true }, true],
    ['http://[::1]:9/x', { loopbackHttp: true }, true],
    ['http://127.0.0.1.example.org/x', { loopbackHttp: true }, false],
    ['http://user:pw@127.0.0.1/x', { loopbackHttp: true }, false],
    ['file:///etc/passwd', { loopbackHttp: true }, false],
  ])('%s %o → %s', (address, options, allowed) => {
    expect(typeof validateExternalUrl(address, options) === 'string').toBe(allowed);
  });
});
