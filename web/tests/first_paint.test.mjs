// The page before its engine has arrived, and when it never does: the
// engine's WebAssembly held back, refused or spoilt by the test's own route.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { axeViolations, controls, sharedSession } from './browser.mjs';

const session = sharedSession();

// A page whose engine is held back until `release()`.
// `canShare`: as on a phone, whose system shares files.
async function pageWithEngineHeld({ locale = 'en-US', canShare = false } = {}) {
  const context = await session.browser.newContext({ locale });
  if (canShare) await context.addInitScript(() => {
    navigator.canShare = () => true;
  });
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  await context.route('**/velmor-engine.wasm', async (route) => {
    await released;
    await route.continue();
  });
  const page = await context.newPage();
  // Every shift of the layout from the first paint on.
  await page.addInitScript(() => {
    window.layoutShift = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.layoutShift += entry.value;
    }).observe({ type: 'layout-shift', buffered: true });
  });
  await page.goto(session.server.address);
  return { page, release };
}

// Where each control and each text of the page is drawn.
const places = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('button, input, select, label, legend, p, h1, output')]
      .filter((element) => element.offsetParent !== null)
      .map((element) => {
        const box = element.getBoundingClientRect();
        return `${element.id || element.textContent.trim().slice(0, 20)} ${box.x},${box.y} ${box.width}x${box.height}`;
      }));

test('before the engine arrives every control is named, in place and disabled, with no accessibility violation',
  async () => {
    const { page, release } = await pageWithEngineHeld();
    assert.equal(await page.evaluate(() => document.body.dataset.state), undefined, 'the engine was not held back');
    for (const [role, name] of controls) {
      const control = page.getByRole(role, { name, exact: true });
      assert.equal(await control.count(), 1, `${role} "${name}"`);
      assert.equal(await control.isDisabled(), true, `${role} "${name}" is usable before the engine`);
    }
    assert.match(await page.locator('#version').textContent(), /^Version 1\.0\.2\.0$/);
    assert.deepEqual(await axeViolations(page), []);
    const before = await places(page);
    release();
    await page.waitForSelector('body[data-state=empty]');
    assert.equal(await page.getByRole('button', { name: 'Open', exact: true }).isDisabled(), false);
    assert.deepEqual(await places(page), before);
    assert.equal(await page.evaluate(() => window.layoutShift), 0);
    await page.context().close();
  });

test('a Japanese phone sees the page in Japanese before the engine arrives, its Share button in place', async () => {
  const { page, release } = await pageWithEngineHeld({ locale: 'ja-JP', canShare: true });
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
  assert.equal(await page.getByRole('combobox', { name: 'ページの言語' }).inputValue(), 'ja');
  for (const [role, name] of [['textbox', 'アイテム名'], ['button', '保存'], ['button', '開く'], ['combobox', '文字'],
    ['radio', '英語版たまごっち'], ['checkbox', 'ローマ字入力'], ['button', '共有']]) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, name);
  }
  const before = await places(page);
  release();
  await page.waitForSelector('body[data-state=empty]');
  assert.deepEqual(await places(page), before);
  assert.equal(await page.evaluate(() => window.layoutShift), 0);
  await page.context().close();
});

test('an engine the host does not have, or one that does not compile, is told on the page with what to do', async () => {
  const cases = [
    { what: 'missing', answer: { status: 404, body: 'Not found' }, shown: '#engine-missing', says: /could not be loaded.*reload the page/ },
    {
      what: 'broken',
      answer: { status: 200, contentType: 'application/wasm', body: Buffer.from('not WebAssembly at all') },
      shown: '#engine-broken',
      says: /damaged or this browser cannot run it.*Reload the page/,
    },
  ];
  for (const { what, answer, shown, says } of cases) {
    const context = await session.browser.newContext();
    await context.route('**/velmor-engine.wasm', (route) => route.fulfill(answer));
    const page = await context.newPage();
    await page.goto(session.server.address);
    const message = page.getByRole('alert');
    await message.waitFor();
    assert.equal(await message.count(), 1, what);
    assert.equal(await page.locator(shown).isVisible(), true, what);
    assert.match(await message.textContent(), says, what);
    assert.equal(await page.getByRole('button', { name: 'Open', exact: true }).isDisabled(), true, what);
    await context.close();
  }
});
