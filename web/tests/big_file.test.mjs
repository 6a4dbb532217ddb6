import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSync, ftruncateSync, openSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { box, openPage, sharedSession } from './browser.mjs';

const session = sharedSession();

const kTwoGiB = 2 * 1024 ** 3;
const kEngineMemoryBound = 32 * 1024 ** 2;

// A file of zeros that takes no disk, with `tail` written at its end.
function sparseFile(name, size, tail = Buffer.alloc(0)) {
  const path = join(session.temp.dir, name);
  const fd = openSync(path, 'w');
  ftruncateSync(fd, size);
  if (tail.length) writeSync(fd, tail, 0, tail.length, size - tail.length);
  closeSync(fd);
  return path;
}

const engineMemory = (page) => page.evaluate(() => Number(document.body.dataset.engineMemory));

test('a 2 GiB file shows its progress, Cancel stops the open, and the engine\'s memory stays small', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.locator('#file-input').setInputFiles(sparseFile('big.jpg', kTwoGiB));
  const progress = page.locator('dialog#progress[open]');
  await progress.waitFor();
  assert.equal(await progress.locator('#progress-text').textContent(), 'Opening big.jpg…');
  await page.waitForFunction(() => document.getElementById('progress-bar').value > 0);
  assert.equal(await page.evaluate(() => document.getElementById('progress-bar').max), kTwoGiB);
  // A language chosen meanwhile (in another tab: the progress holds this one) holds at once.
  const other = await page.context().newPage();
  await other.goto(session.server.address);
  await other.getByRole('combobox', { name: 'Page language' }).selectOption('ja');
  await progress.getByRole('button', { name: 'キャンセル' }).waitFor();
  assert.equal(await progress.locator('#progress-text').textContent(), 'big.jpg を開いています…');
  await progress.getByRole('button', { name: 'キャンセル' }).click();
  await progress.waitFor({ state: 'detached' });
  await page.waitForFunction(() => document.body.dataset.engineMemory !== undefined);
  // Cancelled by the user: nothing to tell, and no item.
  assert.equal(await page.locator('dialog#message[open]').count(), 0);
  assert.equal(await page.getByRole('button', { name: '保存' }).isDisabled(), true);
  assert.ok((await engineMemory(page)) <= kEngineMemoryBound, `engine memory ${await engineMemory(page)}`);
  await page.context().close();
});

// The browser reads a file at some 50 MB/s here: 256 MiB keeps the test short.
test('a big file read to its end without a record is not an item, in the same memory', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.locator('#file-input').setInputFiles(sparseFile('zeros.txt', 256 * 1024 ** 2, Buffer.from('TAMAGO is not enough\n')));
  await page.locator('dialog#message[open]').waitFor({ timeout: 120_000 });
  assert.deepEqual(await box(page, 'OK'), { caption: 'Error', text: 'File is not a Tamago file.' });
  await page.waitForFunction(() => document.body.dataset.engineMemory !== undefined);
  assert.ok((await engineMemory(page)) <= kEngineMemoryBound, `engine memory ${await engineMemory(page)}`);
  await page.close();
});
