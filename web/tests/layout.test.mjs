import { test } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { axeViolations, openByInput, openPage, root, sample, sharedSession } from './browser.mjs';

const session = sharedSession();

// The page with the sample, at a screen size, in a colour scheme.
async function samplePage(options) {
  const context = await session.browser.newContext(options);
  const page = await openPage(session.browser, session.server.address, { context });
  await openByInput(page, sample);
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  return page;
}

const screens = [
  { what: 'a phone held upright, by touch', options: { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true } },
  { what: 'a phone in dark mode', options: { viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true, colorScheme: 'dark' } },
  { what: 'a desktop at 200% zoom', options: { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 } },
  { what: 'a desktop', options: { viewport: { width: 1024, height: 768 } } },
];

test('on every screen: no horizontal scrolling, touch targets of 44 px, and no accessibility violations', async () => {
  for (const { what, options } of screens) {
    const page = await samplePage(options);
    assert.equal(
      await page.evaluate(() => document.documentElement.scrollWidth <= document.documentElement.clientWidth),
      true,
      `${what}: scrolls sideways`,
    );
    // A check box or a radio is touched through its label, which is its target.
    const small = await page.evaluate(() =>
      [...document.querySelectorAll('button, input[type=text], select, label:has(input[type=radio], input[type=checkbox])')]
        .filter((element) => element.offsetParent !== null)
        .map((element) => ({ what: element.id || element.textContent.trim(), box: element.getBoundingClientRect() }))
        .filter(({ box }) => box.width < 44 || box.height < 44)
        .map(({ what, box }) => `${what} ${Math.round(box.width)}x${Math.round(box.height)}`));
    assert.deepEqual(small, [], `${what}: touch targets under 44 px`);
    assert.deepEqual(await axeViolations(page), [], what);
    await page.context().close();
  }
});

test('the whole rename by keyboard alone, and the keyboard back in the name box after Save and its box', async () => {
  const page = await samplePage({ viewport: { width: 1024, height: 768 } });
  const nameBox = page.getByRole('textbox', { name: 'Item name' });
  await nameBox.focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.type('ひよこ');
  // Tab on to Save past the other controls, then Enter; the message's OK takes Enter too.
  for (let step = 0; step < 20 && !(await page.evaluate(() => document.activeElement?.id === 'save')); step++) {
    await page.keyboard.press('Tab');
  }
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'save');
  const download = page.waitForEvent('download').catch(() => null);
  await page.keyboard.press('Enter');
  await page.locator('dialog#message[open]').waitFor();
  assert.match(await page.locator('#message-text').textContent(), /^The renamed copy was offered as a download named sample-item\.jpg;/);
  await page.keyboard.press('Enter');
  await page.locator('dialog#message[open]').waitFor({ state: 'detached' });
  await download;
  assert.equal(await page.evaluate(() => document.activeElement?.id), 'name');
  // Typing goes on there.
  await page.keyboard.type('た');
  assert.equal(await nameBox.inputValue(), 'ひよこた');
  await page.context().close();
});

test('screenshots for the user guide', { skip: !process.env.VELMOR_SCREENSHOTS }, async () => {
  const desktop = await samplePage({ viewport: { width: 760, height: 620 } });
  await desktop.screenshot({ path: join(root, 'docs/web.png'), fullPage: true });
  await desktop.context().close();
  const phone = await samplePage({ viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true, deviceScaleFactor: 2 });
  await phone.screenshot({ path: join(root, 'docs/web-phone.png') });
  await phone.context().close();
});
