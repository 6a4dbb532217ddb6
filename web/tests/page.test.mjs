import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { japaneseTexts } from '../make_texts.mjs';
import { box, openByInput, openPage, root, sample, sharedSession } from './browser.mjs';

const session = sharedSession();

// Every control a user meets, by the role and name the desktop window gives it.
const controls = [
  ['textbox', 'Item name'],
  ['button', 'Google translate'],
  ['combobox', 'Character'],
  ['button', 'Restore'],
  ['button', 'Save'],
  ['textbox', 'Serial'],
  ['button', 'Open'],
  ['radio', 'Japanese Tamagotchi'],
  ['radio', 'English Tamagotchi On'],
  ['checkbox', 'Force max name length'],
  ['checkbox', 'Romaji input'],
  ['combobox', 'Page language'],
];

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

test('every text the page shows has Japanese in the windows\' translation file', () => {
  const japanese = japaneseTexts(join(root, 'ui/translations/velmor_ja.ts'));
  const html = readFileSync(join(root, 'web/index.html'), 'utf8').replace(/&amp;/g, '&');
  const inPage = [...html.matchAll(/data-(?:text|label|description)="([^"]*)"/g)].map((match) => match[1]);
  const listed = JSON.parse(readFileSync(join(root, 'web/src/page_texts.json'), 'utf8'));
  const missing = [...new Set([...inPage, ...listed])].filter((text) => !japanese[text]);
  assert.deepEqual(missing, []);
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
  await page.getByRole('combobox', { name: 'ページの言語' }).selectOption('en');
  assert.equal(await page.getByRole('button', { name: 'Save', exact: true }).count(), 1);
  // The choice outlasts a reload.
  await page.reload();
  await page.waitForSelector('body[data-state=empty]');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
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
