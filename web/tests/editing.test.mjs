// The name box as a page's user edits it, in Chromium: keys typed faster
// than the engine answers, a word inserted as text or committed by an input
// method (a CDP composition), romaji over a selection, and, on a phone's
// screen, the katakana and undo controls by tap. What the editor makes of an
// edit is the engine's own test (editor_tests); here, that the page hands it
// each edit in order and shows its answer without losing a key. Each save
// equals velmor-cli's rename of the same name.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { box, offeredAsDownload, openByInput, openPage, renamedByCli, sample, sharedSession } from './browser.mjs';

const session = sharedSession();

const showing = (page, text) =>
  page.waitForFunction((text) => document.getElementById('name').value === text, text, { timeout: 5000 });

// A page without a file handle, with the sample open and romaji input on.
async function romajiPage(options = {}) {
  const page = await openPage(session.browser, session.server.address, { withoutPicker: true, ...options });
  await openByInput(page, sample);
  await page.locator('#romaji').check();
  return page;
}

// Saves as a download; its bytes must be what velmor-cli writes for `cli`.
// `cut`: what the confirmation says beneath of a name cut short.
async function saveEquals(page, cli, cut = '') {
  const download = page.waitForEvent('download');
  await page.locator('#save').click();
  const told = offeredAsDownload('sample-item.jpg');
  assert.deepEqual(await box(page, 'OK'), { ...told, text: told.text + (cut ? `\n${cut}` : '') });
  const bytes = readFileSync(await (await download).path());
  assert.ok(bytes.equals(renamedByCli(sample, cli, session.temp.dir)), `${cli.join(' ')}: the saved bytes differ`);
}

// Keys sent through the browser's protocol without waiting for one to be
// handled before the next goes: as fast as the browser takes them.
async function burst(page, text) {
  const cdp = await page.context().newCDPSession(page);
  const sent = [];
  for (const key of text) {
    sent.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, unmodifiedText: key }));
    sent.push(cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key }));
  }
  await Promise.all(sent);
  await cdp.detach();
}

const words = [
  ['tamagotchi', 'たまごっち'], ['hon', 'ほん'], ['sakura', 'さくら'], ['kyappu', 'きゃっぷ'],
  ['shinkansen', 'しんかんせん'], ['onsen', 'おんせん'], ['kitsune', 'きつね'], ['ramen', 'らめん'],
  ['hiyoko', 'ひよこ'], ['tenki', 'てんき'], ['manga', 'まんが'], ['kappa', 'かっぱ'],
  ['tanuki', 'たぬき'], ['chawan', 'ちゃわん'], ['gohan', 'ごはん'], ['nyanko', 'にゃんこ'],
];

test('keys typed 0 ms apart, or all sent at once, all reach the editor and become the kana they spell', async () => {
  const page = await romajiPage();
  const name = page.locator('#name');
  for (const [index, [romaji, kana]] of words.entries()) {
    await name.fill('');
    if (index % 2 === 0) {
      await name.pressSequentially(romaji);
    } else {
      await name.focus();
      await burst(page, romaji);
    }
    // Leaving the box settles a last n.
    await page.locator('#serial').focus();
    await showing(page, kana);
  }
  await saveEquals(page, ['--name', 'にゃんこ']);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

// The editor answers each event a moment after it: a selection the user
// makes in the meantime is kept, and what is typed next replaces it.
test('a selection made before the editor has answered stays, and typing replaces it', async () => {
  const page = await romajiPage();
  const name = page.locator('#name');
  await name.fill('');
  await name.pressSequentially('tanuki');
  await showing(page, 'たぬき');
  // Out of the name box and back, all of it selected, before the editor has
  // answered the leaving (the only event sent since its last answer).
  const handled = await page.evaluate(() => {
    document.getElementById('serial').focus();
    const box = document.getElementById('name');
    box.focus();
    box.select();
    return Number(document.body.dataset.handled);
  });
  await page.waitForFunction((handled) => Number(document.body.dataset.handled) > handled, handled);
  assert.deepEqual(await page.$eval('#name', (box) => [box.selectionStart, box.selectionEnd]), [0, 3]);
  await page.keyboard.type('neko');
  await showing(page, 'ねこ');
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a word inserted as text and a composition committed over a selection compose as keys do', async () => {
  const page = await romajiPage();
  const name = page.locator('#name');
  await name.fill('');
  await name.focus();
  await page.keyboard.insertText('sakura');
  await showing(page, 'さくら');

  // An input method's composition: its text shows as typed while it lasts,
  // and the word it commits over the selection (く) composes.
  await page.evaluate(() => document.getElementById('name').setSelectionRange(1, 2));
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'ne', selectionStart: 2, selectionEnd: 2 });
  await cdp.send('Input.imeSetComposition', { text: 'neko', selectionStart: 4, selectionEnd: 4 });
  await cdp.send('Input.insertText', { text: 'neko' });
  await cdp.detach();
  await showing(page, 'さねこら');
  assert.equal(await page.$eval('#name', (box) => box.selectionStart), 3);
  await saveEquals(page, ['--name', 'さねこら']);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('romaji over a selection composes, a lone n over all of it is saved as ん, and a paste keeps every character it can', async () => {
  const page = await romajiPage();
  const name = page.locator('#name');
  await name.fill('');
  await name.pressSequentially('inu');
  await showing(page, 'いぬ');
  await page.evaluate(() => document.getElementById('name').setSelectionRange(1, 2));
  await page.keyboard.type('e');
  await showing(page, 'いえ');
  await page.keyboard.press('Control+A');
  await page.keyboard.type('n');
  await showing(page, 'n');
  await saveEquals(page, ['--name', 'ん']);

  // Tabs are dropped before the limit cuts the rest: nine letters of ten.
  await page.locator('#romaji').uncheck();
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await page.evaluate(() => navigator.clipboard.writeText('a\tb\tc\td\te\tf\tg\th\ti\tj'));
  await name.focus();
  await page.keyboard.press('Control+A');
  await page.keyboard.press('Control+V');
  await showing(page, 'abcdefghi');
  // One undo step takes the whole paste back.
  await page.keyboard.press('Control+Z');
  await showing(page, 'ん');
  await page.keyboard.press('Control+Shift+Z');
  await showing(page, 'abcdefghi');
  await saveEquals(page, ['--name', 'ABCDEFGHI']);
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('a save that stores less than the box showed says what was stored', async () => {
  const page = await romajiPage();
  await page.locator('#romaji').uncheck();
  await page.locator('#name').fill('A#B');
  await saveEquals(page, ['--name', 'A#B'], 'The name was cut to 1 character: A.');
  // The box then shows what the file holds.
  await showing(page, 'A');
  await page.context().close();
});

test('browsing the picker is one undo step, taken back with Ctrl+Z from the picker', async () => {
  const page = await romajiPage();
  await page.locator('#name').focus();
  await page.keyboard.press('Home');
  const picker = page.locator('#picker');
  for (const character of ['あ', 'い', 'う']) {
    await picker.selectOption(character);
    await showing(page, `${character}まごっち`);
  }
  await picker.focus();
  await page.keyboard.press('Control+Z');
  await showing(page, 'たまごっち');
  await page.context().close();
});

test('on a phone\'s screen: katakana, hiragana and undo by tap, and no drop hint where there is only a finger', async () => {
  const context = await session.browser.newContext({
    viewport: { width: 360, height: 640 }, hasTouch: true, isMobile: true, acceptDownloads: true,
  });
  const page = await romajiPage({ context });
  assert.equal(await page.locator('#drop-hint').isVisible(), false);
  const name = page.locator('#name');
  await name.fill('');
  await name.pressSequentially('neko');
  await showing(page, 'ねこ');
  for (const id of ['katakana', 'hiragana', 'undo']) {
    const size = await page.locator(`#${id}`).boundingBox();
    assert.ok(size.width >= 44 && size.height >= 44, `${id}: ${size.width}x${size.height}`);
    assert.ok(size.x + size.width <= 360, `${id} is on the screen`);
  }
  await page.locator('#katakana').tap();
  await showing(page, 'ネコ');
  await page.locator('#undo').tap();
  await showing(page, 'ねこ');
  await page.evaluate(() => document.getElementById('name').setSelectionRange(1, 2));
  await page.locator('#katakana').tap();
  await showing(page, 'ねコ');
  await saveEquals(page, ['--name', 'ねコ']);
  assert.deepEqual(page.errors, []);
  await context.close();

  // With a mouse, the hint is there.
  const desktop = await openPage(session.browser, session.server.address);
  assert.equal(await desktop.locator('#drop-hint').isVisible(), true);
  await desktop.context().close();
});
