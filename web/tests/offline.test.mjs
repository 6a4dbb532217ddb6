import { test } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { box, launchWithProfile, openByInput, openPage, sample, serve, sharedSession, site, tempDir } from './browser.mjs';

const session = sharedSession();

test('after the first visit the page opens and reads a file offline, by every address the site is reached by', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.context().setOffline(true);
  for (const address of ['', 'index.html', '?from=a-link', 'index.html?from=a-link', 'no-such-page']) {
    await page.goto(`${session.server.address}${address}`);
    await page.waitForSelector('body[data-state=empty]');
    await openByInput(page, sample);
    await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  }
  await page.context().close();
});

// A copy of the site of the test's own, served, to change under the page.
async function ownSite() {
  const dir = tempDir();
  cpSync(site, dir.dir, { recursive: true });
  const server = await serve(dir.dir);
  return { dir: dir.dir, address: server.address, stop: () => { server.stop(); dir.remove(); } };
}

test('a new version installed while the page has unsaved edits is announced, and applied only once the edits are saved or given up',
  { timeout: 60_000 }, async () => {
    const own = await ownSite();
    try {
      const page = await openPage(session.browser, own.address);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
      await openByInput(page, sample);
      await page.getByRole('textbox', { name: 'Item name' }).fill('ひよこ');
      // A new version deployed: another service worker, which keeps its files under another name.
      const sw = join(own.dir, 'sw.js');
      const oldCache = /velmor-[0-9a-f]{16}/.exec(readFileSync(sw, 'utf8'))[0];
      writeFileSync(sw, readFileSync(sw, 'utf8').replaceAll(oldCache, `${oldCache}-next`));
      // Later than the copy by more than the server's second, or it answers "not modified".
      utimesSync(sw, new Date(Date.now() + 5000), new Date(Date.now() + 5000));
      await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      const notice = page.getByRole('status').filter({ hasText: 'A new version of Velmor has been installed.' });
      await notice.waitFor();
      // Nothing taken over or reloaded meanwhile.
      await page.evaluate(() => {
        window.sameDocument = true;
      });
      const cacheNames = () => page.evaluate(() => caches.keys());
      assert.ok((await cacheNames()).includes(oldCache));
      await page.getByRole('button', { name: 'Reload', exact: true }).click();
      assert.equal((await box(page, 'Cancel')).text, 'Item name was changed. Do you want to save?');
      assert.equal(await page.getByRole('textbox', { name: 'Item name' }).inputValue(), 'ひよこ');
      assert.equal(await page.evaluate(() => window.sameDocument), true);
      assert.equal(await notice.isVisible(), true);
      // Given up: the page reloads into the new version.
      await page.getByRole('button', { name: 'Reload', exact: true }).click();
      await box(page, 'No');
      await page.waitForFunction(() => window.sameDocument === undefined && document.body.dataset.state === 'empty');
      await page.waitForFunction((next) => caches.keys().then((names) => names.includes(next)), `${oldCache}-next`);
      assert.equal((await cacheNames()).includes(oldCache), false);
      assert.equal(await page.getByRole('status').filter({ hasText: 'A new version' }).isVisible(), false);
      await page.context().close();
    } finally {
      own.stop();
    }
  });

test('the page is installable, with a share target and file handlers for pictures and text files', async () => {
  // Chromium installs nothing from an incognito window.
  const profile = tempDir();
  const context = await launchWithProfile(profile.dir);
  const page = await openPage(session.browser, session.server.address, { context });
  await page.evaluate(() => navigator.serviceWorker.ready);
  const cdp = await page.context().newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await (await page.request.get(`${session.server.address}manifest.webmanifest`)).json();
  assert.deepEqual(manifest.share_target.params.files[0].accept.filter((type) => type.includes('/')),
    ['image/jpeg', 'text/plain']);
  // Opened by the system for its files once installed, under an id of its own, described as the page is.
  assert.deepEqual(manifest.file_handlers.map((handler) => Object.keys(handler.accept)), [['image/jpeg', 'text/plain']]);
  assert.equal(manifest.id, './');
  assert.equal(manifest.description, await page.locator('meta[name=description]').getAttribute('content'));
  assert.match(manifest.description, /^Renames the items of a Tamagotchi/);
  await context.close();
  profile.remove();
});

// Run in the page or in its worker: a request to another origin, and the
// directive of the policy that refused it (the event reaches the global
// scope in both).
const fetchElsewhere = async () => {
  const violation = new Promise((resolve) =>
    globalThis.addEventListener('securitypolicyviolation', (event) => resolve(event.effectiveDirective), { once: true }));
  const fetched = await fetch('https://example.com/').then(() => 'fetched', () => 'refused');
  return [fetched, await violation];
};

test('the page\'s policy stops any request to another origin', async () => {
  const page = await openPage(session.browser, session.server.address);
  assert.deepEqual(await page.evaluate(fetchElsewhere), ['refused', 'connect-src']);
  await page.context().close();
});

// Bounded: without the policy no violation ever comes.
test('once the service worker serves the site, the worker\'s policy stops its requests to another origin too', { timeout: 60_000 }, async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  // The worker's script fetched again, now through the service worker.
  await page.reload();
  await page.waitForSelector('body[data-state=empty]');
  const worker = page.workers().find((each) => each.url().endsWith('/worker.js'));
  assert.deepEqual(await worker.evaluate(fetchElsewhere), ['refused', 'connect-src']);
  await page.context().close();
});

test('pictures shared to the page: the first opens in it, the other is listed', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const bytes = [...readFileSync(sample)];
  // What the system's share sheet sends to the share target.
  const status = await page.evaluate(async (bytes) => {
    const form = new FormData();
    for (const name of ['shared.jpg', 'also-shared.jpg']) {
      form.append('file', new File([new Uint8Array(bytes)], name, { type: 'image/jpeg' }));
    }
    const response = await fetch('share', { method: 'POST', body: form, redirect: 'manual' });
    return response.type;
  }, bytes);
  assert.equal(status, 'opaqueredirect');
  await page.goto(`${session.server.address}?shared`);
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  assert.equal(await page.locator('#file-name').textContent(), 'shared.jpg');
  assert.equal(await page.evaluate(() => location.search), '');
  const listed = page.getByRole('list', { name: /Also given/ }).getByRole('button');
  await listed.first().waitFor();
  assert.deepEqual(await listed.allTextContents(), ['also-shared.jpg']);
  await page.context().close();
});
