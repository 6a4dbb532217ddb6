import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { box, controls, openByInput, openPage, root, sample, sharedSession, site } from './browser.mjs';
import { codesOf } from '../static_words.mjs';

const session = sharedSession();

test('every control is found by its role and name, and the name box is described by its reading', async () => {
  const page = await openPage(session.browser, session.server.address);
  await openByInput(page, sample);
  for (const [role, name] of controls) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, `${role} "${name}"`);
  }
  const description = await page.evaluate(() =>
    document.getElementById('name').getAttribute('aria-describedby').split(' ')
      .map((id) => document.getElementById(id).textContent).join(' '));
  assert.match(description, /tamagotchi$/);
  await page.close();
});

// The engine's table of texts in `language`, from a worker of its own.
function engineTexts(page, language) {
  return page.evaluate((language) => new Promise((resolve) => {
    const worker = new Worker('worker.js', { type: 'module' });
    worker.onmessage = ({ data }) => {
      if (data.type !== 'texts' || data.language !== language) return;
      worker.terminate();
      resolve(data.texts);
    };
    worker.postMessage({ type: 'language', language });
  }), language);
}

// Every code the page names: in its HTML as the site serves it (the picker's
// entries put in by the build among them) and in tr('Code') of its scripts.
function codesOfThePage() {
  const codes = codesOf(readFileSync(join(site, 'index.html'), 'utf8'));
  const sources = join(root, 'web/src');
  for (const file of readdirSync(sources).filter((name) => name.endsWith('.ts'))) {
    const script = readFileSync(join(sources, file), 'utf8');
    codes.push(...[...script.matchAll(/\btr\('([^']*)'\)/g)].map((match) => match[1]));
  }
  return [...new Set(codes)];
}

// Whether each code has its Japanese is the engine's own test (TextTable);
// here, that the page names none the engine lacks.
test('every text the page names is a code of the engine\'s table, in English and Japanese', async () => {
  const page = await openPage(session.browser, session.server.address);
  const codes = codesOfThePage();
  assert.ok(codes.includes('SaveButton') && codes.includes('SpaceCharacter'), codes.join(' '));
  for (const language of ['en', 'ja']) {
    const texts = await engineTexts(page, language);
    assert.deepEqual(codes.filter((code) => !texts[code]), [], language);
  }
  assert.equal((await engineTexts(page, 'ja')).SaveButton, '保存(&S)');
  await page.close();
});

test('a Japanese browser gets the Japanese page, and the language can be switched', async () => {
  const page = await openPage(session.browser, session.server.address, { locale: 'ja-JP' });
  await openByInput(page, sample);
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'ja');
  for (const [role, name] of [['textbox', 'アイテム名'], ['button', '保存'], ['button', '開く'], ['combobox', '文字'],
    ['radio', '英語版たまごっち'], ['checkbox', 'ローマ字入力']]) {
    assert.equal(await page.getByRole(role, { name, exact: true }).count(), 1, name);
  }
  // A message in Japanese, with its Japanese caption.
  await page.getByRole('textbox', { name: 'シリアル' }).fill('12a');
  await page.getByRole('button', { name: '保存' }).click();
  assert.deepEqual(await box(page, 'OK'), {
    caption: 'エラー',
    text: 'シリアルは数値で入力してください。10進数か、$、x、0x に続く16進数です。',
  });
  // The engine answers with its English table.
  await page.getByRole('combobox', { name: 'ページの言語' }).selectOption('en');
  await page.getByRole('button', { name: 'Save', exact: true }).waitFor();
  assert.equal(await page.getByRole('button', { name: '保存', exact: true }).count(), 0);
  // The choice outlasts a reload.
  await page.reload();
  await page.waitForSelector('body[data-state=empty]');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  await page.context().close();
});

test('a language chosen while a box is open says the box again in it, and the boxes after it follow', async () => {
  const page = await openPage(session.browser, session.server.address);
  await openByInput(page, sample);
  await page.getByRole('textbox', { name: 'Item name' }).fill('ひよこ');
  await page.locator('#file-input').setInputFiles(sample);
  const dialog = page.locator('dialog#message[open]');
  await dialog.getByRole('button', { name: 'Yes', exact: true }).waitFor();
  // The box keeps the page's own choice out of reach: the choice is made in another tab.
  const other = await page.context().newPage();
  await other.goto(session.server.address);
  await other.getByRole('combobox', { name: 'Page language' }).selectOption('ja');
  await dialog.getByRole('button', { name: 'はい', exact: true }).waitFor();
  assert.deepEqual(await dialog.getByRole('button').allTextContents(), ['はい', 'いいえ', 'キャンセル']);
  assert.deepEqual(await box(page, 'キャンセル'), {
    caption: '警告',
    text: 'アイテム名が変更されています。保存しますか？',
  });
  assert.equal(await page.getByRole('textbox', { name: 'アイテム名' }).inputValue(), 'ひよこ');
  // After the box, the page and the editor's next message speak Japanese.
  await page.getByRole('textbox', { name: 'シリアル' }).fill('70000');
  await page.getByRole('button', { name: '保存' }).click();
  assert.deepEqual(await box(page, 'OK'), { caption: 'エラー', text: 'シリアルは 0 から 65535 までの数値で入力してください。' });
  // And back, chosen on the page after an error.
  await page.getByRole('combobox', { name: 'ページの言語' }).selectOption('en');
  await page.getByRole('button', { name: 'Save', exact: true }).click();
  assert.deepEqual(await box(page, 'OK'), { caption: 'Error', text: 'Serial must be between 0 and 65535.' });
  assert.deepEqual(page.errors, []);
  await page.context().close();
});

test('the translate link opens a new tab only when clicked, and no request leaves the page\'s origin', async () => {
  const context = await session.browser.newContext();
  const requests = [];
  context.on('request', (request) => requests.push(request.url()));
  // The new tab's page is answered here: the test reaches no network.
  await context.route((url) => !url.href.startsWith(session.server.address), (route) => route.fulfill({ body: 'elsewhere' }));
  const page = await openPage(session.browser, session.server.address, { context });
  await openByInput(page, sample);
  await page.getByRole('textbox', { name: 'Item name' }).fill('ひよこ');
  assert.equal(context.pages().length, 1);
  const opened = context.waitForEvent('page');
  await page.getByRole('button', { name: 'Google translate' }).click();
  const tab = await opened;
  await tab.waitForLoadState();
  assert.equal(tab.url(), 'https://translate.google.com/#ja/en/%E3%81%B2%E3%82%88%E3%81%93');
  await tab.close();
  const outside = requests.filter((url) => !url.startsWith(session.server.address) && !url.startsWith('blob:'));
  // Only the tab the user asked for (a request's address has no fragment).
  assert.deepEqual(outside, ['https://translate.google.com/']);
  await context.close();
});
