import { test } from 'node:test';
import assert from 'node:assert/strict';
import { copyFileSync, readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';
import { box, offeredAsDownload, oneByteItem, openByInput, openPage, renamedByCli, sample, sharedSession } from './browser.mjs';

const session = sharedSession();

const nameBox = (page) => page.getByRole('textbox', { name: 'Item name' });

// Each edit as the user makes it on the page, and the same edit for velmor-cli rename.
const edits = [
  { what: 'a two-byte name', file: () => sample, cli: ['--name', 'ひよこ'], edit: (page) => nameBox(page).fill('ひよこ') },
  {
    what: 'a hexadecimal serial',
    file: () => sample,
    cli: ['--serial', '$1F'],
    edit: (page) => page.getByRole('textbox', { name: 'Serial' }).fill('$1F'),
  },
  {
    what: 'the language switched to English',
    file: () => sample,
    cli: ['--language', 'english'],
    edit: (page) => page.getByRole('radio', { name: 'English Tamagotchi On' }).check(),
  },
  {
    what: 'a character picked at the start',
    file: () => sample,
    cli: ['--name', 'かまごっち'],
    edit: async (page) => {
      await nameBox(page).focus();
      await page.keyboard.press('Home');
      await page.getByRole('combobox', { name: 'Character' }).selectOption('か');
    },
  },
  {
    what: 'romaji typed, then F7',
    file: () => sample,
    cli: ['--name-romaji', 'hiyoko', '--katakana'],
    edit: async (page) => {
      await page.getByRole('checkbox', { name: 'Romaji input' }).check();
      await nameBox(page).fill('');
      await nameBox(page).pressSequentially('hiyoko');
      await page.waitForFunction(() => document.getElementById('name').value === 'ひよこ');
      await nameBox(page).press('F7');
      await page.waitForFunction(() => document.getElementById('name').value === 'ヒヨコ');
    },
  },
  {
    what: 'a one-byte name',
    file: () => oneByteItem(session.temp.dir, [1, 2]),
    cli: ['--name', 'AB1'],
    edit: (page) => nameBox(page).fill('AB1'),
  },
];

const renamedInPlace = { caption: 'Information', text: 'Item renamed successfully.' };

// Save, and its confirmation: `told` by default that the file itself now holds the edits.
async function saveAndConfirm(page, told = renamedInPlace) {
  await page.getByRole('button', { name: 'Save' }).click();
  assert.deepEqual(await box(page, 'OK'), told);
}

test('without a file handle, Save offers the renamed file as a download equal to what velmor-cli writes', async () => {
  for (const { what, file, cli, edit } of edits) {
    const original = file();
    const page = await openPage(session.browser, session.server.address, { withoutPicker: true });
    await openByInput(page, original);
    await edit(page);
    const download = page.waitForEvent('download');
    await saveAndConfirm(page, offeredAsDownload(original.split('/').pop()));
    const saved = await download;
    assert.equal(saved.suggestedFilename(), original.split('/').pop(), what);
    const bytes = readFileSync(await saved.path());
    assert.ok(bytes.equals(renamedByCli(original, cli, session.temp.dir)), `${what}: the saved bytes differ from velmor-cli's`);
    assert.deepEqual(page.errors, [], what);
    await page.context().close();
  }
});

// Another program changes the file after the page read it through the file
// input, so the page holds a File of the file as it was: Save finds it
// changed, whatever the browser's error, and the user picks the file again.
const changesElsewhere = [
  {
    what: 'a touch',
    change: (path) => utimesSync(path, new Date(Date.now() + 5000), new Date(Date.now() + 5000)),
  },
  {
    what: 'the high byte of the serial, inside the record',
    change: (path) => {
      const bytes = readFileSync(path);
      bytes[6 + 90] = 0x7f;
      writeFileSync(path, bytes);
    },
  },
];

test('through the file input, a file changed elsewhere is found changed, and picked again it is saved with the edits put in', async () => {
  for (const { what, change } of changesElsewhere) {
    const path = join(session.temp.dir, `picked-again-${changesElsewhere.findIndex((c) => c.what === what)}.jpg`);
    copyFileSync(sample, path);
    const page = await openPage(session.browser, session.server.address, { withoutPicker: true });
    await openByInput(page, path);
    await nameBox(page).fill('ひよこ');
    await page.waitForFunction(() => !document.getElementById('save').disabled);
    change(path);
    await page.getByRole('button', { name: 'Save' }).click();
    const dialog = page.locator('dialog#message[open]');
    await dialog.waitFor();
    assert.match(await dialog.locator('#message-detail').textContent(), /pick it again/, what);
    const chooser = page.waitForEvent('filechooser');
    const download = page.waitForEvent('download');
    assert.deepEqual(await box(page, 'Save over it'), {
      caption: await page.locator('#title').textContent(),
      text: 'The file has changed since it was opened.',
    }, what);
    await (await chooser).setFiles(path);
    assert.deepEqual(await box(page, 'OK'), offeredAsDownload(basename(path)), what);
    // The file as the other program left it, with the one edit, the name, put in.
    const expected = renamedByCli(path, ['--name', 'ひよこ'], session.temp.dir);
    assert.ok(readFileSync(await (await download).path()).equals(expected), `${what}: the saved bytes differ from velmor-cli's`);
    assert.equal(await page.getByRole('button', { name: 'Save' }).isDisabled(), true, what);
    assert.deepEqual(page.errors, [], what);
    await page.context().close();
  }
});

test('through the file input, a changed file not picked again keeps the edits on screen', async () => {
  const path = join(session.temp.dir, 'not-picked-again.jpg');
  copyFileSync(sample, path);
  const page = await openPage(session.browser, session.server.address, { withoutPicker: true });
  await openByInput(page, path);
  await nameBox(page).fill('ひよこ');
  await page.waitForFunction(() => !document.getElementById('save').disabled);
  changesElsewhere[0].change(path);
  const handledBefore = Number(await page.evaluate(() => document.body.dataset.handled));
  await page.getByRole('button', { name: 'Save' }).click();
  const chooser = page.waitForEvent('filechooser');
  await box(page, 'Save over it');
  // The picker is closed without a file: the same as Cancel, once the save is over.
  await (await chooser).setFiles([]);
  await page.waitForFunction((before) => Number(document.body.dataset.handled) > before, handledBefore);
  assert.equal(await page.locator('dialog#message[open]').count(), 0);
  assert.equal(await nameBox(page).inputValue(), 'ひよこ');
  assert.equal(await page.getByRole('button', { name: 'Save' }).isDisabled(), false);
  await page.context().close();
});

// Headless automation cannot answer the browser's open picker: the picker
// here hands out a handle of the origin's private file system, which takes
// the same createWritable calls as a file on disk.
async function pageWithPrivateFile(bytes) {
  const page = await openPage(session.browser, session.server.address);
  await page.evaluate(async (bytes) => {
    const rootFolder = await navigator.storage.getDirectory();
    const handle = await rootFolder.getFileHandle('sample-item.jpg', { create: true });
    const writable = await handle.createWritable();
    await writable.write(new Uint8Array(bytes));
    await writable.close();
    window.showOpenFilePicker = async () => [handle];
  }, [...bytes]);
  return page;
}

const privateFileBytes = (page) =>
  page.evaluate(async () => {
    const rootFolder = await navigator.storage.getDirectory();
    const file = await (await rootFolder.getFileHandle('sample-item.jpg')).getFile();
    return [...new Uint8Array(await file.arrayBuffer())];
  });

// The sample opened through a file handle, with its name edited on the page.
async function editedThroughHandle() {
  const page = await pageWithPrivateFile(readFileSync(sample));
  await page.getByRole('button', { name: 'Open' }).click();
  await page.waitForSelector('body[data-state=item]');
  await nameBox(page).fill('ひよこ');
  return page;
}

test('with a file handle, Save writes the renamed record into the same file', async () => {
  const page = await editedThroughHandle();
  let downloaded = false;
  page.on('download', () => {
    downloaded = true;
  });
  await saveAndConfirm(page);
  const bytes = Buffer.from(await privateFileBytes(page));
  assert.ok(bytes.equals(renamedByCli(sample, ['--name', 'ひよこ'], session.temp.dir)));
  assert.equal(downloaded, false);
  await page.context().close();
});

// What the browser's file calls may fail with, and what the user reads for it.
const browserFailures = [
  { error: 'NoModificationAllowedError', text: 'The file is in use by another program.' },
  { error: 'QuotaExceededError', text: 'Disk full.' },
  { error: 'NotAllowedError', text: 'File access denied.' },
  { error: 'RangeError', text: 'Not enough memory.' },
  // Names the page knows nothing of: never "I/O error" with a number of its own.
  { error: 'OperationError', text: 'The browser could not read or write the file.' },
  { error: 'AbortError', text: 'The browser could not read or write the file.' },
];

test('with a file handle, each failure of the browser\'s write is said in the program\'s own words, and the file keeps its bytes', async () => {
  const page = await editedThroughHandle();
  const worker = page.workers().find((each) => each.url().endsWith('/worker.js'));
  const title = await page.locator('#title').textContent();
  const before = await privateFileBytes(page);
  for (const { error, text } of browserFailures) {
    await worker.evaluate((name) => {
      FileSystemFileHandle.prototype.createWritable = async () => {
        throw name === 'RangeError' ? new RangeError('Array buffer allocation failed') : new DOMException('refused', name);
      };
    }, error);
    await page.getByRole('button', { name: 'Save' }).click();
    assert.deepEqual(await box(page, 'OK'), { caption: title, text }, error);
  }
  assert.deepEqual(await privateFileBytes(page), before);
  await page.context().close();
});

// Another program writes a byte of the sample's record, the high byte of its
// serial, into the page's private copy.
async function changeSerialElsewhere(page) {
  await page.evaluate(async () => {
    const rootFolder = await navigator.storage.getDirectory();
    const writable = await (await rootFolder.getFileHandle('sample-item.jpg')).createWritable({ keepExistingData: true });
    await writable.write({ type: 'write', position: 6 + 90, data: new Uint8Array([0x7f]) });
    await writable.close();
  });
}

test('with a file handle, a file changed since it was opened is refused in one box, and Reload reads it again', async () => {
  const page = await editedThroughHandle();
  await changeSerialElsewhere(page);
  const before = await privateFileBytes(page);
  await page.getByRole('button', { name: 'Save' }).click();
  const title = await page.locator('#title').textContent();
  const dialog = page.locator('dialog#message[open]');
  await dialog.waitFor();
  assert.match(await dialog.locator('#message-detail').textContent(), /^Reload reads it again and loses your edits\./);
  // Its default keeps the edits: Cancel has the focus.
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Cancel');
  assert.deepEqual(await box(page, 'Reload'), { caption: title, text: 'The file has changed since it was opened.' });
  assert.deepEqual(await privateFileBytes(page), before);
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  assert.equal(await page.getByRole('textbox', { name: 'Serial' }).inputValue(), String(0x7f00 | (1234 & 0xff)));
  assert.equal(await page.locator('dialog#message[open]').count(), 0, 'no second box');
  await page.context().close();
});

test('with a file handle, a change made once the save has its writable is found before anything is written', async () => {
  const page = await editedThroughHandle();
  // The other program writes the serial's high byte just as the save takes the writable.
  const worker = page.workers().find((each) => each.url().endsWith('/worker.js'));
  await worker.evaluate(() => {
    const take = FileSystemFileHandle.prototype.createWritable;
    FileSystemFileHandle.prototype.createWritable = async function (options) {
      const writable = await take.call(this, options);
      FileSystemFileHandle.prototype.createWritable = take;
      const other = await take.call(this, { keepExistingData: true });
      await other.write({ type: 'write', position: 6 + 90, data: new Uint8Array([0x7f]) });
      await other.close();
      return writable;
    };
  });
  await page.getByRole('button', { name: 'Save' }).click();
  assert.deepEqual(await box(page, 'Cancel'), {
    caption: await page.locator('#title').textContent(),
    text: 'The file has changed since it was opened.',
  });
  const bytes = Buffer.from(await privateFileBytes(page));
  const expected = Buffer.from(readFileSync(sample));
  expected[6 + 90] = 0x7f;
  assert.ok(bytes.equals(expected), 'the other program\'s byte stays, and nothing else changed');
  assert.equal(await nameBox(page).inputValue(), 'ひよこ');
  await page.context().close();
});

test('where the system can share files, Share hands over the renamed file once saved', async () => {
  const context = await session.browser.newContext({ acceptDownloads: true });
  // A phone's share sheet, as far as the page sees it.
  await context.addInitScript(() => {
    delete window.showOpenFilePicker;
    navigator.canShare = () => true;
    navigator.share = async ({ files }) => {
      window.sharedBytes = [...new Uint8Array(await files[0].arrayBuffer())];
      window.sharedName = files[0].name;
    };
  });
  const page = await openPage(session.browser, session.server.address, { context });
  await openByInput(page, sample);
  const share = page.getByRole('button', { name: 'Share' });
  await nameBox(page).fill('ひよこ');
  // The edit has reached the editor once Save can be used; unsaved, there is nothing to share.
  await page.waitForFunction(() => !document.getElementById('save').disabled);
  assert.equal(await share.isDisabled(), true);
  await saveAndConfirm(page, offeredAsDownload('sample-item.jpg'));
  await share.click();
  await page.waitForFunction(() => window.sharedBytes !== undefined);
  const shared = Buffer.from(await page.evaluate(() => window.sharedBytes));
  assert.ok(shared.equals(renamedByCli(sample, ['--name', 'ひよこ'], session.temp.dir)));
  assert.equal(await page.evaluate(() => window.sharedName), 'sample-item.jpg');
  await context.close();
});

test('Ctrl+Z in the name box takes back a picked character and a romaji F7, and the editor follows', async () => {
  const page = await openPage(session.browser, session.server.address);
  await openByInput(page, sample);
  await nameBox(page).focus();
  await page.keyboard.press('Home');
  await page.getByRole('combobox', { name: 'Character' }).selectOption('か');
  await page.waitForFunction(() => document.getElementById('name').value === 'かまごっち');
  await nameBox(page).focus();
  await page.keyboard.press('Control+Z');
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  // The undo left its stretch selected, which F7 would convert alone.
  await page.keyboard.press('End');
  await page.keyboard.press('F7');
  await page.waitForFunction(() => document.getElementById('name').value === 'タマゴッチ');
  await page.keyboard.press('Control+Z');
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
  // Nothing left to save: the editor has the name back too.
  await page.waitForFunction(() => document.getElementById('save').disabled);
  await page.close();
});

test('Ctrl+S saves where Save can be used, and nothing happens where it cannot', async () => {
  const page = await openPage(session.browser, session.server.address, { withoutPicker: true });
  await openByInput(page, sample);
  // Nothing to save yet.
  await page.keyboard.press('Control+S');
  await nameBox(page).fill('ひよこ');
  const download = page.waitForEvent('download');
  await page.keyboard.press('Control+S');
  assert.deepEqual(await box(page, 'OK'), offeredAsDownload('sample-item.jpg'));
  const bytes = readFileSync(await (await download).path());
  assert.ok(bytes.equals(renamedByCli(sample, ['--name', 'ひよこ'], session.temp.dir)));
  await page.context().close();
});

test('with a file handle, "Save over it" puts in the edited name alone and keeps the serial changed elsewhere', async () => {
  const page = await editedThroughHandle();
  await changeSerialElsewhere(page);
  const changed = Buffer.from(await privateFileBytes(page));
  await page.getByRole('button', { name: 'Save' }).click();
  await box(page, 'Save over it');
  assert.deepEqual(await box(page, 'OK'), renamedInPlace);
  const { dir } = session.temp;
  const changedPath = `${dir}/changed.jpg`;
  writeFileSync(changedPath, changed);
  // Only the name was edited: the other program's serial stays.
  const expected = renamedByCli(changedPath, ['--name', 'ひよこ'], dir);
  assert.ok(Buffer.from(await privateFileBytes(page)).equals(expected));
  // The page shows what the file holds.
  assert.equal(await page.getByRole('textbox', { name: 'Serial' }).inputValue(), String(0x7f00 | (1234 & 0xff)));
  assert.equal(await page.getByRole('button', { name: 'Save' }).isDisabled(), true);
  await page.context().close();
});
