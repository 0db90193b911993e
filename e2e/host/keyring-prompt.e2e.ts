import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { HOME_HEADING, signIn, waitForElement, withText } from './support/app-steps';
import { answerUnlockPrompt, lockKeyring } from './support/keyring';
import { startRealHost, type RealHost } from './support/real-host';

// The keyring is locked when the program starts and the person cancels the system's unlock prompt:
// the session is neither lost nor taken for "nobody signed in", and the device keeps the person's
// local data (a running hunt, a conversation, a study draft) for when they sign in again.

const PASSWORD = 'senha-de-teste';
const HUNT = JSON.stringify({ cardId: 'c1', cardName: 'Relatório', plannedMinutes: 25, startedAt: Date.now(), sessionId: 's1', url: '#/' });
const CONVERSATION = JSON.stringify([{ role: 'user', content: 'Como organizo a semana?' }]);
const DRAFT = 'rascunho da lição';
const NOT_KEPT =
  'Não foi possível guardar sua sessão no chaveiro do sistema, por isso você não entrou. Desbloqueie o chaveiro se ele pedir e tente de novo.';

let host: RealHost;
beforeAll(async () => {
  host = await startRealHost();
});
afterAll(() => host?.stop());

const localKeys = () =>
  host.driver.execute<Record<string, string | null>>(
    `return Object.fromEntries(['cacada_ativa_v1', 'arquiteto_chat', 'estudo-t1', 'notes_user'].map((key) => [key, localStorage.getItem(key)]));`,
  );

describe('a locked keyring at start', () => {
  it('keeps the session and every local key when the unlock is cancelled, and unlocking at the next sign-in brings the person back', async () => {
    const email = `chave.${Date.now()}@example.org`;
    const signup = await host.api('POST', '/auth/signup', { body: { email, name: 'Ana Chave', password: PASSWORD } });
    expect(signup.status).toBe(201);
    await signIn(host.driver, email, PASSWORD);
    await waitForElement(host.driver, HOME_HEADING, 45_000);
    await host.driver.execute(
      `localStorage.setItem('cacada_ativa_v1', arguments[0]);
       localStorage.setItem('arquiteto_chat', arguments[1]);
       localStorage.setItem('estudo-t1', arguments[2]);`,
      HUNT,
      CONVERSATION,
      DRAFT,
    );

    // The next start finds the keyring locked; the person cancels the prompt that asks to unlock it.
    await lockKeyring(host.x);
    const restarted = host.restartAfterKill();
    await answerUnlockPrompt(host.x, 'cancel');
    await restarted;
    await waitForElement(host.driver, withText('Não foi possível restaurar sua sessão. Entre novamente.', 'p'), 45_000);
    await waitForElement(host.driver, withText('Entre no tesseract'));
    const kept = await localKeys();
    expect(kept).toMatchObject({ cacada_ativa_v1: HUNT, arquiteto_chat: CONVERSATION, 'estudo-t1': DRAFT });
    expect(JSON.parse(kept.notes_user!)).toMatchObject({ user_id: signup.body.user_id });

    // Signing in asks to unlock once more. Cancelled again, the gate says the keyring kept nothing;
    // unlocked, the person is back.
    await signIn(host.driver, email, PASSWORD);
    await answerUnlockPrompt(host.x, 'cancel');
    await waitForElement(host.driver, withText(NOT_KEPT));
    await host.driver.type(await host.driver.find("//input[@type='password']"), PASSWORD);
    await host.driver.click(await host.driver.find("//button[@type='submit']"));
    await answerUnlockPrompt(host.x, 'unlock');
    await waitForElement(host.driver, HOME_HEADING, 45_000);
    expect(await localKeys()).toMatchObject({ arquiteto_chat: CONVERSATION, 'estudo-t1': DRAFT });
  });
});
