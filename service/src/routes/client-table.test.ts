import { describe, expect, it } from 'vitest';
import { serviceWithFreshUser } from '../../test-support/service-fixture';
import { CLIENT_METHOD_TABLE } from '../../../ui/foundation/api/testing/method-table';

const session = serviceWithFreshUser();

// The client's table is written for the user "u1"; here it is the signed-in user.
const forUser = <T>(value: T, userId: string): T => JSON.parse(JSON.stringify(value ?? null).replaceAll('"u1"', JSON.stringify(userId))) ?? undefined;
const pathFor = (path: string, userId: string) => path.replace(/\/u1(?=\/|\?|$)/, `/${userId}`);

// Files travel as multipart forms; the rest of the table is JSON.
const UPLOADS = [
  ['/paper-reviews/upload', 'file'],
  ['/voice/transcribe', 'audio'],
  ['/study/tracks/by-id/t1/sources', 'file'],
];

/** True when the service has no route at all for the request (not a record it could not find). */
const noRoute = (answer: { status: number; body: unknown }) => answer.status === 404 && (answer.body as { detail?: unknown })?.detail === 'Not Found';

describe("the client's method table", () => {
  it('has a route in the service for every row, answered for its own user', async () => {
    const missing: string[] = [];
    for (const [name, , http, path, body] of CLIENT_METHOD_TABLE) {
      // The console's pass-through names whatever path the console asks for; its rows are examples.
      if (name === 'admin') continue;
      const answer = await session.call(http, pathFor(path, session.user.user_id), forUser(body, session.user.user_id));
      if (noRoute(answer)) missing.push(`${name}: ${http} ${path}`);
    }
    for (const [path, field] of UPLOADS) {
      const form = new FormData();
      form.append(field, new Blob(['x']), 'arquivo');
      const response = await fetch(`${session.service.base}${path}`, { method: 'POST', headers: { Authorization: `Bearer ${session.user.token}` }, body: form });
      if (noRoute({ status: response.status, body: await response.json().catch(() => null) })) missing.push(`POST ${path}`);
    }
    expect(missing).toEqual([]);
  });
});
