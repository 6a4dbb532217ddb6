// What the page's tests share: the built site served by a plain static
// server on a free port, Debian's chromium driven headless, and fixtures.
import { spawn, execFileSync } from 'node:child_process';
import { before, after } from 'node:test';
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { moduleForNode } from '../static_words.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '../..');
export const site = process.env.VELMOR_SITE ?? join(root, 'build-web/site');
export const cli = process.env.VELMOR_CLI ?? join(root, 'build/cli/velmor-cli');
export const sample = join(root, 'examples/sample-item.jpg');
// The engine's contract the site was built with: VELMOR_CONTRACT, else the web preset's.
const contract = process.env.VELMOR_CONTRACT ?? join(root, 'build-web/web/engine_contract.ts');

// The contract's lists as the page has them: FileFailure, EngineEvent...
export const engineContract = () => moduleForNode(contract);

// Serves the site (or another folder); resolves with its address once the server says where it listens.
export async function serve(folder = site) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const address = await new Promise((resolvePort, reject) => {
    let seen = '';
    server.stdout.on('data', (chunk) => {
      seen += chunk;
      const match = / port (\d+) /.exec(seen);
      if (match) resolvePort(`http://127.0.0.1:${match[1]}/`);
    });
    server.on('exit', (code) => reject(new Error(`http.server ended (${code})`)));
  });
  return { address, stop: () => server.kill() };
}

const launchOptions = {
  executablePath: process.env.VELMOR_CHROMIUM ?? '/usr/bin/chromium',
  args: ['--no-sandbox', '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run'],
};

export function launch() {
  return chromium.launch(launchOptions);
}

// A browser with a profile of its own in `dir`, as a user's is (not incognito).
export function launchWithProfile(dir) {
  return chromium.launchPersistentContext(dir, launchOptions);
}

// A page on the site, with the sample's name shown once a file is opened.
// `withoutPicker`: as in browsers without showOpenFilePicker (Firefox, Safari).
export async function openPage(browser, address, { withoutPicker = false, locale = 'en-US', context } = {}) {
  const owner = context ?? (await browser.newContext({ locale, acceptDownloads: true }));
  const page = await owner.newPage();
  if (withoutPicker) await page.addInitScript(() => delete window.showOpenFilePicker);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  page.errors = errors;
  await page.goto(address);
  await page.waitForSelector('body[data-state=empty]');
  return page;
}

// The confirmation of a save a browser without a handle on the file makes:
// the renamed copy offered as a download named `name`.
export const offeredAsDownload = (name) => ({
  caption: 'Information',
  text: `The renamed copy was offered as a download named ${name}; the file you opened is unchanged.` +
    ' Put the download in its place (the browser may have added a number to its name).',
});

// Every control a user meets, by the role and name the desktop window gives it.
export const controls = [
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

const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// What axe-core finds wrong with the page as it is now, one line a rule.
export async function axeViolations(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () =>
    (await window.axe.run(document)).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(', ')}`));
}

export async function openByInput(page, file) {
  await page.locator('#file-input').setInputFiles(file);
  await page.waitForSelector('body[data-state=item]');
}

// The message box shown now: its caption and text; `answer` clicks that button.
// `timeout`: how long to wait for it, where the step before reads a big file.
export async function box(page, answer, { timeout } = {}) {
  const dialog = page.locator('dialog#message[open]');
  await dialog.waitFor({ timeout });
  const shown = {
    caption: await dialog.locator('#message-caption').textContent(),
    text: await dialog.locator('#message-text').textContent(),
  };
  if (answer) await dialog.getByRole('button', { name: answer, exact: true }).click();
  await page.locator('dialog#message[open]').waitFor({ state: 'detached' }).catch(() => {});
  return shown;
}

export function tempDir() {
  const dir = mkdtempSync(join(tmpdir(), 'velmor-web-'));
  return { dir, remove: () => rmSync(dir, { recursive: true, force: true }) };
}

// Resolves with the bytes of the download `name` once a browser that saves
// into `folder` has finished writing its `size` bytes (no ".part" beside it).
export async function downloaded(folder, name, size, timeout = 15_000) {
  const path = join(folder, name);
  const done = () => existsSync(path) && !existsSync(`${path}.part`) && statSync(path).size === size;
  const until = Date.now() + timeout;
  while (!done()) {
    if (Date.now() > until) {
      throw new Error(`no download ${name} of ${size} bytes; ${folder} holds: ${readdirSync(folder).join(', ')}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  return readFileSync(path);
}

// What velmor-cli rename writes into a copy of `original` for `args`.
export function renamedByCli(original, args, dir) {
  const copy = join(dir, `cli-${Math.random().toString(16).slice(2)}.bin`);
  copyFileSync(original, copy);
  execFileSync(cli, ['rename', ...args, copy]);
  return readFileSync(copy);
}

// A text file holding one item in the one-byte name form, named by device codes.
export function oneByteItem(dir, codes) {
  const record = Buffer.alloc(384);
  record.write('TAMAGO', 0, 'latin1');
  record.writeUInt16BE(384, 74);
  record[78] = 0x00;
  record[79] = 0x01;
  record.writeUInt16BE(77, 90);
  record[255] = 0x00;
  codes.forEach((code, index) => {
    record[94 + index] = code;
  });
  let sum = 0;
  for (let i = 0; i < 382; i++) sum += record[i];
  record.writeUInt16BE(sum & 0xffff, 382);
  const path = join(dir, 'one-byte.txt');
  writeFileSync(path, Buffer.concat([Buffer.from('an item:\n'), record, Buffer.from('\n')]));
  return path;
}

// One server, one browser and one temporary folder for the tests of a file:
// started before its first test, ended after its last.
export function sharedSession() {
  const session = {};
  before(async () => {
    session.server = await serve();
    session.browser = await launch();
    session.temp = tempDir();
  });
  after(async () => {
    await session.browser?.close();
    session.server?.stop();
    session.temp?.remove();
  });
  return session;
}
