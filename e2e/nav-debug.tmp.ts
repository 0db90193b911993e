import { startHarness } from './support/harness';
import { signIn } from './support/session-steps';
const h = await startHarness({ dist: '/tmp/nav-dist' });
try {
  const account = await h.signUpViaApi({ name: 'Lia' });
  const page = await h.newPage();
  await signIn(page, account.email, account.password);
  const badge = page.getByTitle('Canal de eventos em tempo real');
  await badge.filter({ hasText: 'AO VIVO' }).waitFor({ timeout: 20000 });
  await page.context().setOffline(true);
  for (let i = 0; i < 8; i++) { await page.waitForTimeout(1000); console.log('offline', i, await badge.textContent().catch(() => 'none')); }
  await page.context().setOffline(false);
  for (let i = 0; i < 5; i++) { await page.waitForTimeout(1000); console.log('online', i, await badge.textContent().catch(() => 'none')); }
} finally {
  await h.stop();
}
