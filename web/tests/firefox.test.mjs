// The page in Firefox, a browser with no File System Access API: it opens
// by the file input and saves as a download. Debian's firefox-esr, headless,
// driven by puppeteer-core over WebDriver BiDi.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import puppeteer from 'puppeteer-core';
import { downloaded, offeredAsDownload, oneByteItem, renamedByCli, sample, serve, tempDir } from './browser.mjs';

const firefox = process.env.VELMOR_FIREFOX ?? '/usr/bin/firefox-esr';
// Skipped only where Firefox is missing and not required (VELMOR_FIREFOX_REQUIRED=1 fails them).
const required = process.env.VELMOR_FIREFOX_REQUIRED === '1';
const absent = !required && !existsSync(firefox) && `Firefox is not installed (${firefox}): the page is not tested in Firefox`;

const session = {};

before(async () => {
  if (absent) return;
  session.temp = tempDir();
  session.downloads = join(session.temp.dir, 'downloads');
  mkdirSync(session.downloads);
  session.server = await serve();
  // Its home, profile and downloads in the temporary folder.
  session.browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: firefox,
    headless: true,
    // A first start makes its profile: some 10 s here when the machine is busy.
    timeout: 60_000,
    userDataDir: join(session.temp.dir, 'profile'),
    env: { ...process.env, HOME: session.temp.dir, XDG_CACHE_HOME: join(session.temp.dir, 'cache'), MOZ_CRASHREPORTER_DISABLE: '1' },
    extraPrefsFirefox: {
      'intl.accept_languages': 'en-US',
      'intl.locale.requested': 'en-US',
      'browser.download.folderList': 2,
      'browser.download.dir': session.downloads,
      'browser.download.useDownloadDir': true,
      'browser.download.start_downloads_in_tmp_dir': false,
      'browser.download.always_ask_before_handling_new_types': false,
      'browser.download.manager.showWhenStarting': false,
      'browser.helperApps.neverAsk.saveToDisk': 'image/jpeg,text/plain,application/octet-stream',
    },
  });
});

after(async () => {
  await session.browser?.close();
  session.server?.stop();
  session.temp?.remove();
});

// Every request any page of this file made, with the site it was on, to
// check they all stayed there.
const requests = [];

async function openPage(address = session.server.address) {
  const page = await session.browser.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.on('request', (request) => requests.push({ url: request.url(), site: new URL(address).origin }));
  page.errors = errors;
  await page.goto(address);
  await page.waitForSelector('body[data-state=empty]');
  return page;
}

async function openByInput(page, file) {
  const input = await page.$('#file-input');
  await input.uploadFile(file);
  await page.waitForSelector('body[data-state=item]');
}

const nameShown = (page, name) =>
  page.waitForFunction((name) => document.getElementById('name').value === name, {}, name);

const byRole = (page, role, name) => page.locator(`::-p-aria(${name}[role="${role}"])`);

// The message box shown now, answered with `answer`.
async function box(page, answer) {
  await page.waitForSelector('dialog#message[open]');
  const shown = await page.$eval('dialog#message', (dialog) => ({
    caption: dialog.querySelector('#message-caption').textContent,
    text: dialog.querySelector('#message-text').textContent,
  }));
  await page.locator(`dialog#message[open] ::-p-aria(${answer}[role="button"])`).click();
  await page.waitForSelector('dialog#message[open]', { hidden: true });
  return shown;
}

test('Firefox: the Open button falls back to the file input, and the sample shows its name, serial and reading',
  { skip: absent, timeout: 60_000 }, async () => {
    const page = await openPage();
    assert.equal(await page.evaluate(() => typeof window.showOpenFilePicker), 'undefined');
    const [chooser] = await Promise.all([page.waitForFileChooser(), byRole(page, 'button', 'Open').click()]);
    await chooser.accept([sample]);
    await page.waitForSelector('body[data-state=item]');
    await nameShown(page, 'たまごっち');
    assert.equal(await page.$eval('#serial', (box) => box.value), '1234');
    assert.equal(await page.$eval('#reading', (line) => line.textContent), 'tamagotchi');
    assert.equal(await page.$eval('#japanese', (radio) => radio.checked), true);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

test('Firefox: Save offers the renamed file as a download under its own name, equal to what velmor-cli writes',
  { skip: absent, timeout: 60_000 }, async () => {
    const typed = (name) => async (page) => {
      await byRole(page, 'textbox', 'Item name').fill(name);
      await nameShown(page, name);
    };
    // Romaji input on, and `romaji` typed into the emptied name box until it shows `kana`.
    const romajiTyped = async (page, romaji, kana) => {
      await byRole(page, 'checkbox', 'Romaji input').click();
      await byRole(page, 'textbox', 'Item name').fill('');
      await page.focus('#name');
      await page.keyboard.type(romaji);
      await nameShown(page, kana);
    };
    const edits = [
      { what: 'a two-byte name in the sample', file: () => sample, cli: ['--name', 'ひよこ'], edit: typed('ひよこ') },
      {
        what: 'a one-byte name in a text file',
        file: () => oneByteItem(session.temp.dir, [1, 2]),
        cli: ['--name', 'AB1'],
        edit: typed('AB1'),
      },
      {
        // F7 is Firefox's own caret-browsing key: the name box keeps it.
        what: 'romaji typed, then F7',
        file: () => sample,
        cli: ['--name-romaji', 'hiyoko', '--katakana'],
        edit: async (page) => {
          await romajiTyped(page, 'hiyoko', 'ひよこ');
          await page.keyboard.press('F7');
          await nameShown(page, 'ヒヨコ');
        },
      },
      {
        // Keys 0 ms apart, over a selection too, each reaching the editor.
        what: 'romaji typed over a selection and at full speed',
        file: () => sample,
        cli: ['--name', 'いえしんかんせん'],
        edit: async (page) => {
          await romajiTyped(page, 'inu', 'いぬ');
          await page.$eval('#name', (box) => box.setSelectionRange(1, 2));
          await page.keyboard.type('e');
          await nameShown(page, 'いえ');
          await page.keyboard.press('End');
          await page.keyboard.type('shinkansen');
          await page.focus('#serial');
          await nameShown(page, 'いえしんかんせん');
        },
      },
      {
        what: 'the katakana and undo controls',
        file: () => sample,
        cli: ['--name', 'ねこ'],
        edit: async (page) => {
          await romajiTyped(page, 'neko', 'ねこ');
          await page.click('#katakana');
          await nameShown(page, 'ネコ');
          await page.click('#undo');
          await nameShown(page, 'ねこ');
        },
      },
    ];
    for (const { what, file, cli, edit } of edits) {
      const original = file();
      const page = await openPage();
      await openByInput(page, original);
      await edit(page);
      await byRole(page, 'button', 'Save').click();
      assert.deepEqual(await box(page, 'OK'), offeredAsDownload(basename(original)), what);
      const expected = renamedByCli(original, cli, session.temp.dir);
      const bytes = await downloaded(session.downloads, basename(original), expected.length);
      // So that the next download under this name is not renamed around it.
      rmSync(join(session.downloads, basename(original)));
      assert.ok(bytes.equals(expected), `${what}: the saved bytes differ from velmor-cli's`);
      assert.deepEqual(page.errors, [], what);
      await page.close();
    }
  });

// Firefox reads a File from the disk as it is now but keeps its size as it
// was: a byte added to the file, or one changed in the record, is found at
// Save, and the file picked again is saved whole with the edit put in.
test('Firefox: a file changed elsewhere is found at Save, and picked again it is saved whole with the edit',
  { skip: absent, timeout: 60_000 }, async () => {
    const changes = [
      { what: 'a byte added at the end', change: (bytes) => Buffer.concat([bytes, Buffer.from([0x55])]) },
      {
        what: 'the serial\'s high byte, inside the record',
        change: (bytes) => {
          const changed = Buffer.from(bytes);
          changed[6 + 90] = 0x7f;
          return changed;
        },
      },
    ];
    for (const [index, { what, change }] of changes.entries()) {
      const path = join(session.temp.dir, `changed-${index}.jpg`);
      writeFileSync(path, readFileSync(sample));
      const page = await openPage();
      await openByInput(page, path);
      await byRole(page, 'textbox', 'Item name').fill('ひよこ');
      await nameShown(page, 'ひよこ');
      await page.waitForFunction(() => !document.getElementById('save').disabled);
      writeFileSync(path, change(readFileSync(path)));
      // Under automation Firefox cancels the chooser a click opens at once:
      // the click only says it was asked, and the file is put into the input.
      await page.evaluate(() => {
        HTMLInputElement.prototype.click = function () {
          window.pickerAsked = true;
        };
      });
      await byRole(page, 'button', 'Save').click();
      assert.equal((await box(page, 'Save over it')).text, 'The file has changed since it was opened.', what);
      await page.waitForFunction(() => window.pickerAsked === true);
      await page.$('#file-input').then((input) => input.uploadFile(path));
      assert.deepEqual(await box(page, 'OK'), offeredAsDownload(basename(path)), what);
      const expected = renamedByCli(path, ['--name', 'ひよこ'], session.temp.dir);
      const bytes = await downloaded(session.downloads, basename(path), expected.length);
      assert.ok(bytes.equals(expected), `${what}: the saved bytes differ from velmor-cli's`);
      assert.deepEqual(page.errors, [], what);
      await page.close();
    }
  });

test('Firefox: a file without an item is told as not an item', { skip: absent, timeout: 60_000 }, async () => {
  const page = await openPage();
  const path = join(session.temp.dir, 'not-an-item.txt');
  writeFileSync(path, 'TAMAGOTCHI is only a word here\n');
  await page.$('#file-input').then((input) => input.uploadFile(path));
  assert.deepEqual(await box(page, 'OK'), { caption: 'Error', text: 'File is not a Tamago file.' });
  assert.equal(await page.$eval('#name', (box) => box.value), '');
  assert.deepEqual(page.errors, []);
  await page.close();
});

// Without a file handle from the drop: the file is read all the same.
test('Firefox: the sample dropped on the page shows its name', { skip: absent, timeout: 60_000 }, async () => {
  const page = await openPage();
  const bytes = [...readFileSync(sample)];
  await page.evaluate((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([new Uint8Array(bytes)], 'sample-item.jpg', { type: 'image/jpeg' }));
    const target = document.querySelector('fieldset');
    for (const type of ['dragenter', 'dragover', 'drop']) {
      target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
    }
  }, bytes);
  await page.waitForSelector('body[data-state=item]');
  await nameShown(page, 'たまごっち');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('Firefox: after the first visit the page opens a file with its server gone', { skip: absent, timeout: 60_000 }, async () => {
  // A server of its own, as the others' goes on.
  const server = await serve();
  try {
    const page = await openPage(server.address);
    await page.evaluate(() => navigator.serviceWorker.ready);
    server.stop();
    await page.reload();
    await page.waitForSelector('body[data-state=empty]');
    await openByInput(page, sample);
    await nameShown(page, 'たまごっち');
    await page.close();
  } finally {
    server.stop();
  }
});

// Last, so that it sees every request of the tests before it.
test('Firefox: no page made a request outside its site', { skip: absent }, () => {
  assert.ok(requests.length > 0);
  assert.deepEqual(requests.filter(({ url, site }) => !url.startsWith(`${site}/`) && !/^(blob|data):/.test(url)), []);
});
