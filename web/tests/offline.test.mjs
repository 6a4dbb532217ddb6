import { test } from 'node:test';
import assert from 'node:assert/strict';
import { launchWithProfile, openByInput, openPage, sample, sharedSession, tempDir } from './browser.mjs';

const session = sharedSession();

test('after the first visit the page opens and reads a file offline', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  await page.context().setOffline(true);
  await page.reload();
  await page.waitForSelector('body[data-state=empty]');
  await openByInput(page, sample);
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  await page.context().close();
});

test('the page is installable, with a share target for pictures and text files', async () => {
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

test('a picture shared to the page opens in it', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
  const bytes = [...(await import('node:fs')).readFileSync(sample)];
  // What the system's share sheet sends to the share target.
  const status = await page.evaluate(async (bytes) => {
    const form = new FormData();
    form.append('file', new File([new Uint8Array(bytes)], 'shared.jpg', { type: 'image/jpeg' }));
    const response = await fetch('share', { method: 'POST', body: form, redirect: 'manual' });
    return response.type;
  }, bytes);
  assert.equal(status, 'opaqueredirect');
  await page.goto(`${session.server.address}?shared`);
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  assert.equal(await page.evaluate(() => location.search), '');
  await page.context().close();
});
