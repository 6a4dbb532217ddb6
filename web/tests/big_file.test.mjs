import { test } from 'node:test';
import assert from 'node:assert/strict';
import { closeSync, ftruncateSync, openSync, readFileSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { box, engineContract, openByInput, openPage, sample, sharedSession } from './browser.mjs';

const session = sharedSession();

const kTwoGiB = 2 * 1024 ** 3;
const kSixteenGiB = 16 * 1024 ** 3;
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

// The memory of the page's worker, as its own debugger session sees it: the
// JavaScript heap, the browser's objects it holds, and the ArrayBuffers'
// bytes (not the engine's memory, which the page is told of apart).
// `collect`: after a full GC.
async function workerMemorySession(page) {
  const cdp = await page.context().newCDPSession(page);
  const attached = new Promise((resolve) =>
    cdp.on('Target.attachedToTarget', (event) => {
      if (event.targetInfo.type === 'worker') resolve(event.sessionId);
    }));
  const replies = new Map();
  cdp.on('Target.receivedMessageFromTarget', (event) => {
    const message = JSON.parse(event.message);
    replies.get(message.id)?.(message);
    replies.delete(message.id);
  });
  await cdp.send('Target.setAutoAttach', { autoAttach: true, waitForDebuggerOnStart: false, flatten: false });
  const sessionId = await attached;
  let nextId = 1;
  const send = (method) => new Promise((resolve) => {
    const id = nextId++;
    replies.set(id, resolve);
    void cdp.send('Target.sendMessageToTarget', { sessionId, message: JSON.stringify({ id, method }) });
  });
  return async ({ collect = false } = {}) => {
    if (collect) await send('HeapProfiler.collectGarbage');
    const { result } = await send('Runtime.getHeapUsage');
    return result.usedSize + result.embedderHeapUsedSize + result.backingStorageSize;
  };
}

const kWorkerMemoryBound = 32 * 1024 ** 2;
const mib = (bytes) => `${(bytes / 1024 ** 2).toFixed(1)} MiB`;

// Samples with no forced collection, as the worker holds them: a new buffer
// for every read piled up past the bound within the first 32 MiB. Further on
// the stream's own small garbage (some 10 KiB per MiB read) waits for a
// major GC the browser does not make while reading, so the samples stop at
// 320 MiB.
test('the worker\'s whole memory stays under 32 MiB while the first 320 MiB of a 2 GiB file are read, and after', async () => {
  const page = await openPage(session.browser, session.server.address);
  const workerMemory = await workerMemorySession(page);
  await page.locator('#file-input').setInputFiles(sparseFile('big-memory.jpg', kTwoGiB));
  await page.locator('dialog#progress[open]').waitFor();
  const samples = [];
  for (const mark of [32, 96, 192, 320].map((n) => n * 1024 ** 2)) {
    await page.waitForFunction((mark) => document.getElementById('progress-bar').value >= mark, mark, { timeout: 120_000 });
    samples.push({ mark, memory: await workerMemory() });
  }
  await page.getByRole('button', { name: 'Cancel' }).click();
  await page.locator('dialog#progress[open]').waitFor({ state: 'detached' });
  await page.waitForFunction(() => document.body.dataset.engineMemory !== undefined);
  // The engine's memory never shrinks: as it is now, it was no bigger during the read.
  const engine = await engineMemory(page);
  for (const { mark, memory } of samples) {
    assert.ok(engine + memory <= kWorkerMemoryBound, `worker memory ${mib(engine + memory)} at ${mib(mark)} read`);
  }
  const after = engine + (await workerMemory({ collect: true }));
  assert.ok(after <= kWorkerMemoryBound, `worker memory ${mib(after)} after the read`);
  await page.close();
});

// Bigger than the other tests' files: the read must still be under way when
// Cancel is clicked, after a language is chosen in another tab, however busy
// the machine (2 GiB were at times read to their end before the click).
test('a 16 GiB file shows its progress, Cancel stops the open, and the engine\'s memory stays small', async () => {
  const page = await openPage(session.browser, session.server.address);
  // Another tab of the page, where a language is chosen while the progress
  // holds this one; started first, as a page takes seconds to start on a busy machine.
  const other = await openPage(session.browser, session.server.address, { context: page.context() });
  await page.locator('#file-input').setInputFiles(sparseFile('big.jpg', kSixteenGiB));
  const progress = page.locator('dialog#progress[open]');
  await progress.waitFor();
  assert.equal(await progress.locator('#progress-text').textContent(), 'Opening big.jpg…');
  await page.waitForFunction(() => document.getElementById('progress-bar').value > 0);
  assert.equal(await page.evaluate(() => document.getElementById('progress-bar').max), kSixteenGiB);
  // The language chosen meanwhile holds at once.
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

// Read to its end: 256 MiB keeps the test short.
test('a big file read to its end without a record is not an item, in the same memory', async () => {
  const page = await openPage(session.browser, session.server.address);
  await page.locator('#file-input').setInputFiles(sparseFile('zeros.txt', 256 * 1024 ** 2, Buffer.from('TAMAGO is not enough\n')));
  await page.locator('dialog#message[open]').waitFor({ timeout: 120_000 });
  assert.deepEqual(await box(page, 'OK'), { caption: 'Error', text: 'File is not a Tamago file.' });
  await page.waitForFunction(() => document.body.dataset.engineMemory !== undefined);
  assert.ok((await engineMemory(page)) <= kEngineMemoryBound, `engine memory ${await engineMemory(page)}`);
  await page.close();
});

// Where the engine's save writes, kept by the worker's file table, which
// then answers "disk full" so nothing is offered for download.
async function catchWrites(page) {
  const worker = page.workers().find((each) => each.url().endsWith('/worker.js'));
  const { FileFailure } = await engineContract();
  await worker.evaluate((diskFull) => {
    const files = globalThis.velmorFiles;
    globalThis.writesSeen = [];
    files.write = async (handle, bytes, offset) => {
      globalThis.writesSeen.push({ offset, length: bytes.length });
      return diskFull;
    };
  }, FileFailure.DiskFull);
  return () => worker.evaluate(() => globalThis.writesSeen);
}

async function saveSerialEdit(page) {
  const writes = await catchWrites(page);
  await page.getByRole('textbox', { name: 'Serial' }).fill('$1F');
  await page.getByRole('button', { name: 'Save' }).click();
  // A save offered as a download first reads the whole file through, to
  // check its length, as long as the open took.
  await box(page, 'OK', { timeout: 300_000 });
  return writes();
}

test('an item after the 4 GiB mark: the progress\'s total, the reads and the save\'s offset keep 64 bits', async () => {
  const kFourGiB = 4 * 1024 ** 3;
  const item = readFileSync(sample);
  const big = sparseFile('beyond-4-gib.jpg', kFourGiB + item.length, item);

  const plain = await openPage(session.browser, session.server.address, { withoutPicker: true });
  await openByInput(plain, sample);
  const plainWrites = await saveSerialEdit(plain);
  assert.ok(plainWrites.length > 0);
  await plain.close();

  const page = await openPage(session.browser, session.server.address, { withoutPicker: true });
  await page.locator('#file-input').setInputFiles(big);
  await page.locator('dialog#progress[open]').waitFor();
  assert.equal(await page.evaluate(() => document.getElementById('progress-bar').max), kFourGiB + item.length);
  await page.waitForFunction(() => document.getElementById('name').value === 'たまごっち', null, { timeout: 300_000 });
  const writes = await saveSerialEdit(page);
  // The same edit, written exactly 4 GiB further on.
  assert.deepEqual(writes, plainWrites.map(({ offset, length }) => ({ offset: offset + kFourGiB, length })));
  await page.close();
});
