// The page in WebKit, the engine of Safari and of every browser on an
// iPhone: no File System Access API and no BYOB file streams, so it opens by
// the file input, reads through its fallback and saves as a download.
// WebKitGTK's MiniBrowser on an Xvfb screen, through WebKitWebDriver.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { rmSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { By, Key } from 'selenium-webdriver';
import { downloaded, offeredAsDownload, oneByteItem, renamedByCli, sample, serve, tempDir } from './browser.mjs';
import { box, nameShown, openByInput, openPage, pageErrors, startScreen, startWebKit, typeOver, until, webKitMissing }
  from './webkit.mjs';

// Skipped only where WebKit is missing and not required (VELMOR_WEBKIT_REQUIRED=1 fails them).
const required = process.env.VELMOR_WEBKIT_REQUIRED === '1';
const absent = !required && webKitMissing();

const session = {};

before(async () => {
  if (absent) return;
  session.temp = tempDir();
  session.screen = await startScreen();
  session.server = await serve();
  session.webkit = await startWebKit(session.screen.display, session.temp.dir);
});

after(async () => {
  await session.webkit?.stop();
  session.server?.stop();
  await session.screen?.stop();
  session.temp?.remove();
});

const click = (driver, id) => driver.findElement(By.id(id)).click();

test('WebKit: the sample opened by the file input shows its name, serial and reading', { skip: absent, timeout: 60_000 },
  async () => {
    const { driver } = session.webkit;
    await openPage(driver, session.server.address);
    // What sets this engine's page apart from Chromium's.
    assert.deepEqual(await driver.executeScript(`return [typeof window.showOpenFilePicker,
      (() => { try { new Blob([]).stream().getReader({ mode: 'byob' }); return 'byob'; } catch { return 'none'; } })()]`),
    ['undefined', 'none']);
    await openByInput(driver, sample);
    await nameShown(driver, 'たまごっち');
    assert.deepEqual(await driver.executeScript(`return [document.getElementById('serial').value,
      document.getElementById('reading').textContent, document.getElementById('japanese').checked]`),
    ['1234', 'tamagotchi', true]);
    assert.deepEqual(await pageErrors(driver), []);
  });

test('WebKit: Save offers the renamed file as a download under its own name, equal to what velmor-cli writes',
  { skip: absent, timeout: 120_000 }, async () => {
    const { driver, downloads } = session.webkit;
    const typedName = (name) => async () => {
      await typeOver(driver, 'name', name);
      await nameShown(driver, name);
    };
    const edits = [
      { what: 'a two-byte name', file: () => sample, cli: ['--name', 'ひよこ'], edit: typedName('ひよこ') },
      {
        what: 'a one-byte name in a text file',
        file: () => oneByteItem(session.temp.dir, [1, 2]),
        cli: ['--name', 'AB1'],
        edit: typedName('AB1'),
      },
      {
        what: 'a hexadecimal serial',
        file: () => sample,
        cli: ['--serial', '$1F'],
        edit: () => typeOver(driver, 'serial', '$1F'),
      },
      { what: 'the language switched to English', file: () => sample, cli: ['--language', 'english'],
        edit: () => click(driver, 'english') },
      {
        // WebKit's own key events: romaji composed as typed, F7 kept by the name box.
        what: 'romaji typed, then F7',
        file: () => sample,
        cli: ['--name-romaji', 'hiyoko', '--katakana'],
        edit: async () => {
          await click(driver, 'romaji');
          await typeOver(driver, 'name', 'hiyoko');
          await nameShown(driver, 'ひよこ');
          await driver.findElement(By.id('name')).sendKeys(Key.F7);
          await nameShown(driver, 'ヒヨコ');
        },
      },
    ];
    for (const { what, file, cli, edit } of edits) {
      const original = file();
      await openPage(driver, session.server.address);
      await openByInput(driver, original);
      await edit();
      await until(driver, "return !document.getElementById('save').disabled");
      await click(driver, 'save');
      assert.deepEqual(await box(driver, 'OK'), offeredAsDownload(basename(original)), what);
      // The keyboard is back in the name box.
      assert.equal(await driver.executeScript('return document.activeElement.id'), 'name', what);
      const expected = renamedByCli(original, cli, session.temp.dir);
      const bytes = await downloaded(downloads, basename(original), expected.length);
      // So that the next download under this name is not renamed around it.
      rmSync(join(downloads, basename(original)));
      assert.ok(bytes.equals(expected), `${what}: the saved bytes differ from velmor-cli's`);
      assert.deepEqual(await pageErrors(driver), [], what);
    }
  });

test('WebKit: a file without an item is told as not an item', { skip: absent, timeout: 60_000 }, async () => {
  const { driver } = session.webkit;
  await openPage(driver, session.server.address);
  const path = join(session.temp.dir, 'not-an-item.txt');
  writeFileSync(path, 'TAMAGOTCHI is only a word here\n');
  await driver.findElement(By.id('file-input')).sendKeys(path);
  assert.deepEqual(await box(driver, 'OK'), { caption: 'Error', text: 'File is not a Tamago file.' });
  assert.equal(await driver.executeScript("return document.getElementById('name').value"), '');
  assert.deepEqual(await pageErrors(driver), []);
});

test('WebKit: a Japanese browser gets the Japanese page and its messages', { skip: absent, timeout: 60_000 }, async () => {
  // A browser of its own, started in Japanese.
  const japanese = await startWebKit(session.screen.display, session.temp.dir, { language: 'ja' });
  try {
    const { driver } = japanese;
    await openPage(driver, session.server.address);
    assert.equal(await driver.executeScript('return document.documentElement.lang'), 'ja');
    assert.equal(await driver.findElement(By.id('save')).getText(), '保存');
    await openByInput(driver, sample);
    await typeOver(driver, 'serial', '12a');
    await until(driver, "return !document.getElementById('save').disabled");
    await click(driver, 'save');
    assert.deepEqual(await box(driver, 'OK'), {
      caption: 'エラー',
      text: 'シリアルは数値で入力してください。10進数か、$、x、0x に続く16進数です。',
    });
    assert.deepEqual(await pageErrors(driver), []);
  } finally {
    await japanese.stop();
  }
});

test('WebKit: after the first visit the page opens a file with its server gone', { skip: absent, timeout: 60_000 },
  async () => {
    const { driver } = session.webkit;
    // A server of its own, as the others' goes on.
    const server = await serve();
    try {
      await openPage(driver, server.address);
      await until(driver, 'return navigator.serviceWorker.controller !== null');
      server.stop();
      await openPage(driver, server.address);
      await openByInput(driver, sample);
      await nameShown(driver, 'たまごっち');
    } finally {
      server.stop();
    }
  });
