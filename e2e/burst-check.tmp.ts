import { startHarness } from './support/harness';
const h = await startHarness({ dist: '/tmp/nav-dist' });
try {
  const a = await h.signUpViaApi({ name: 'X' });
  const counts: Record<string, number> = {};
  for (let i = 0; i < 120; i++) {
    const r = await h.api('POST', '/board/cards', { token: a.token, body: { title: `C ${i}`, difficulty: 1, list: 'To Do' } });
    counts[r.status] = (counts[r.status] ?? 0) + 1;
    if (r.status !== 201 && counts[r.status] === 1) console.log(JSON.stringify(r.body));
  }
  console.log(counts);
} finally { await h.stop(); }
