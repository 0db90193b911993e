import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import Database from 'better-sqlite3';
import { strFromU8, unzipSync } from 'fflate';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';
import { clickWhenReady, HOME_HEADING, signIn, waitForElement, withText } from './support/app-steps';
import { startRealHost, type RealHost } from './support/real-host';
import { run, waitFor } from './support/x-session';

// What the page saves and copies, in the real program under Xvfb: a customer's data exported from
// the staff console lands in the download folder, and a new access key copied on the integrations
// page is on the desktop's clipboard.

const PASSWORD = 'senha-de-teste';
const READ_CLIPBOARD = `
import gi
gi.require_version('Gtk', '3.0')
from gi.repository import Gtk, Gdk
text = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD).wait_for_text()
print(text if text is not None else '')
`;

let host: RealHost;
beforeAll(async () => {
  host = await startRealHost();
});
afterAll(() => host?.stop());

async function signUp(name: string) {
  const answer = await host.api('POST', '/auth/signup', { body: { email: `${name.split(' ')[0].toLowerCase()}.${Date.now()}@example.org`, name, password: PASSWORD } });
  expect(answer.status).toBe(201);
  return answer.body as { user_id: string; email: string; token: string };
}

const go = (hash: string) => host.driver.execute(`location.hash = ${JSON.stringify(hash)};`);

describe('downloads and the clipboard in the real program', () => {
  it('saves an exported archive in the download folder and puts a copied key on the clipboard', async () => {
    const { driver, x } = host;
    const staff = await signUp('Equipe Real');
    const customer = await signUp('Cliente Real');
    // The service of the real-host run has no test controls: the staff member is made one in its database.
    const db = new Database(join(x.home, 'service', 'orvel.sqlite3'));
    db.prepare('UPDATE users SET is_admin = 1 WHERE id = ?').run(staff.user_id);
    db.close();

    await signIn(driver, staff.email, PASSWORD);
    // The first render after sign-in may be slow on a busy machine.
    await waitForElement(driver, HOME_HEADING, 45_000);

    // Export a customer's data from the console.
    await go('#/admin');
    await driver.type(await waitForElement(driver, "//input[@aria-label='Buscar clientes']"), 'Cliente Real');
    await clickWhenReady(driver, "//button[@aria-label='Buscar']");
    await waitForElement(driver, withText('1 clientes'));
    await clickWhenReady(driver, "//button[contains(@class, 'admin-card')][.//strong[normalize-space()='Cliente Real']]");
    await clickWhenReady(driver, withText('Exportar dados', 'button'));
    await driver.type(await waitForElement(driver, "//form[@role='dialog']//textarea"), 'Pedido de portabilidade');
    await clickWhenReady(driver, withText('Confirmar', 'button'));
    const saved = join(x.home, 'Downloads', `orvel-${customer.user_id}.zip`);
    const archive = await waitFor(() => readFile(saved).catch(() => undefined), saved, 20_000);
    const files = unzipSync(new Uint8Array(archive));
    expect(JSON.parse(strFromU8(files['conta.json']))).toMatchObject({ id: customer.user_id, email: customer.email });

    // Create a key and copy it.
    await go('#/integrations');
    await driver.type(await waitForElement(driver, "//input[@placeholder='Meu agente professor' and not(@disabled)]"), 'Agente real');
    await clickWhenReady(driver, withText('Criar chave', 'button'));
    await waitForElement(driver, "//input[@aria-label='Chave MCP']");
    const key = await driver.execute<string>("return document.querySelector('input[aria-label=\"Chave MCP\"]').value;");
    expect(key).toMatch(/^orvel_mcp_/);
    await clickWhenReady(driver, withText('Copiar chave', 'button'));
    await waitForElement(driver, withText('Copiado.'));
    const clipboard = await waitFor(async () => {
      const text = (await run('/usr/bin/python3', ['-c', READ_CLIPBOARD], x.env)).stdout.trim();
      return text === key ? text : undefined;
    }, 'the key on the clipboard');
    expect(clipboard).toBe(key);
  });
});
