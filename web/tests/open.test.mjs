import { test } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { readFileSync } from 'node:fs';
import { box, oneByteItem, openByInput, openPage, sample, sharedSession } from './browser.mjs';

const session = sharedSession();

async function expectSample(page) {
  await assert.doesNotReject(page.waitForFunction(() => document.getElementById('name').value === 'たまごっち'));
  assert.equal(await page.getByRole('textbox', { name: 'Serial' }).inputValue(), '1234');
  assert.equal(await page.locator('#reading').textContent(), 'tamagotchi');
  assert.equal(await page.getByRole('radio', { name: 'Japanese Tamagotchi' }).isChecked(), true);
}

test('the sample opened through the Open button and the file input shows its name, serial and reading', async () => {
  const page = await openPage(session.browser, session.server.address, { withoutPicker: true });
  const chooser = page.waitForEvent('filechooser');
  await page.getByRole('button', { name: 'Open' }).click();
  await (await chooser).setFiles(sample);
  await expectSample(page);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the sample dropped anywhere on the page, and pasted, shows its name', async () => {
  const page = await openPage(session.browser, session.server.address);
  const bytes = [...readFileSync(sample)];
  for (const how of ['drop', 'paste']) {
    await page.evaluate(
      ({ bytes, how }) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], 'sample-item.jpg', { type: 'image/jpeg' }));
        if (how === 'paste') {
          document.dispatchEvent(new ClipboardEvent('paste', { clipboardData: transfer, bubbles: true, cancelable: true }));
          return;
        }
        const target = document.querySelector('fieldset');
        for (const type of ['dragenter', 'dragover', 'drop']) {
          target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
        }
      },
      { bytes, how },
    );
    await page.waitForSelector('body[data-state=item]');
    await expectSample(page);
    // The next round starts from an empty page again.
    await page.reload();
    await page.waitForSelector('body[data-state=empty]');
  }
  await page.close();
});

test('a file without an item, and an empty file, are told as not an item and leave the page empty', async () => {
  const page = await openPage(session.browser, session.server.address);
  const cases = [
    ['not-an-item.txt', 'TAMAGOTCHI is only a word here\n'],
    ['empty.jpg', ''],
  ];
  for (const [name, content] of cases) {
    const path = join(session.temp.dir, name);
    writeFileSync(path, content);
    await page.locator('#file-input').setInputFiles(path);
    assert.deepEqual(await box(page, 'OK'), { caption: 'Error', text: 'File is not a Tamago file.' }, name);
    assert.equal(await page.getByRole('textbox', { name: 'Item name' }).inputValue(), '');
    assert.equal(await page.getByRole('button', { name: 'Save' }).isDisabled(), true);
  }
  await page.close();
});

test('a second file over unsaved edits asks first; Cancel keeps the edits', async () => {
  const page = await openPage(session.browser, session.server.address);
  await openByInput(page, sample);
  await page.getByRole('textbox', { name: 'Item name' }).fill('ひよこ');
  await page.locator('#file-input').setInputFiles(sample);
  assert.deepEqual(await box(page, 'Cancel'), {
    caption: 'Warning',
    text: 'Item name was changed. Do you want to save?',
  });
  assert.equal(await page.getByRole('textbox', { name: 'Item name' }).inputValue(), 'ひよこ');
  await page.close();
});

test('three files dropped at once: the first opens, the two others are listed, each opened by a click after the unsaved-changes question',
  async () => {
    const page = await openPage(session.browser, session.server.address);
    const files = [
      { name: 'first.jpg', bytes: [...readFileSync(sample)] },
      { name: 'second.txt', bytes: [...readFileSync(oneByteItem(session.temp.dir, [1, 2]))] },
      { name: 'third.jpg', bytes: [...readFileSync(sample)] },
    ];
    await page.evaluate((files) => {
      const transfer = new DataTransfer();
      for (const { name, bytes } of files) transfer.items.add(new File([new Uint8Array(bytes)], name));
      const target = document.querySelector('fieldset');
      for (const type of ['dragenter', 'dragover', 'drop']) {
        target.dispatchEvent(new DragEvent(type, { dataTransfer: transfer, bubbles: true, cancelable: true }));
      }
    }, files);
    await page.waitForSelector('body[data-state=item]');
    await expectSample(page);
    assert.equal(await page.locator('#file-name').textContent(), 'first.jpg');
    const listed = page.getByRole('list', { name: /Also given/ }).getByRole('button');
    await listed.first().waitFor();
    assert.deepEqual(await listed.allTextContents(), ['second.txt', 'third.jpg']);
    // Unsaved edits: the question first, and Cancel keeps them.
    const nameBox = page.getByRole('textbox', { name: 'Item name' });
    await nameBox.fill('ひよこ');
    await page.getByRole('button', { name: 'second.txt' }).click();
    assert.equal((await box(page, 'Cancel')).text, 'Item name was changed. Do you want to save?');
    assert.equal(await nameBox.inputValue(), 'ひよこ');
    await page.getByRole('button', { name: 'second.txt' }).click();
    await box(page, 'No');
    await page.waitForFunction(() => document.getElementById('name').value === 'あい');
    assert.equal(await page.locator('#file-name').textContent(), 'second.txt');
    await page.getByRole('button', { name: 'third.jpg' }).click();
    await expectSample(page);
    assert.equal(await page.locator('#file-name').textContent(), 'third.jpg');
    assert.deepEqual(page.errors, []);
    await page.close();
  });
