// WebKit, the engine of Safari, as Debian ships it: WebKitGTK's MiniBrowser
// driven through WebKitWebDriver (package webkit2gtk-driver) by a W3C
// WebDriver client, on an Xvfb screen of its own. MiniBrowser has no headless
// mode, and its driver takes one session at a time: a session is a driver.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { join } from 'node:path';
import { Builder, By } from 'selenium-webdriver';

export const driverPath = process.env.VELMOR_WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver';
export const miniBrowser = process.env.VELMOR_MINIBROWSER ?? '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// Why WebKit cannot be tested here, or false when it can.
export function webKitMissing() {
  for (const [what, path] of [['WebKitWebDriver', driverPath], ['MiniBrowser', miniBrowser]]) {
    if (!existsSync(path)) return `${what} is not installed (${path}): the page is not tested in WebKit`;
  }
  for (const command of ['Xvfb', 'localedef']) {
    try {
      execFileSync('sh', ['-c', `command -v ${command}`], { stdio: 'ignore' });
    } catch {
      return `${command} is missing: the page is not tested in WebKit`;
    }
  }
  return false;
}

function exited(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) resolve();
    else child.once('exit', resolve);
  });
}

// A fresh Xvfb screen; resolves once it is up, with its DISPLAY.
export async function startScreen() {
  const server = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    let seen = '';
    server.stdio[3].on('data', (chunk) => {
      seen += chunk;
      if (seen.includes('\n')) resolve(`:${seen.trim()}`);
    });
    server.once('exit', (code) => reject(new Error(`Xvfb ended (${code})`)));
  });
  return {
    display,
    stop: async () => {
      server.kill();
      await exited(server);
    },
  };
}

// A process's state, parent and start time from /proc, or null once it is gone.
function processStat(pid) {
  let text;
  try {
    text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  } catch {
    return null;
  }
  // The fields after the command's name, which is in parentheses and may hold spaces.
  const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
  return { state: fields[0], parent: Number(fields[1]), start: fields[19] };
}

// Every process now running below `pid`, each with its start time.
function processesBelow(pid) {
  const all = readdirSync('/proc').filter((entry) => /^\d+$/.test(entry))
    .map((entry) => ({ pid: Number(entry), ...processStat(entry) })).filter((each) => each.start !== undefined);
  const below = [];
  const take = (parent) => {
    for (const each of all.filter((candidate) => candidate.parent === parent)) {
      below.push({ pid: each.pid, start: each.start });
      take(each.pid);
    }
  };
  take(pid);
  return below;
}

// Not ended, and not another process that was given the same number since.
function running({ pid, start }) {
  const now = processStat(pid);
  return now !== null && now.start === start && now.state !== 'Z';
}

// Ends the processes (asked first, killed if they do not go) and resolves once none is left.
async function endProcesses(processes) {
  for (const [signal, patience] of [['SIGTERM', 10_000], ['SIGKILL', 10_000]]) {
    for (const each of processes.filter(running)) {
      try {
        process.kill(each.pid, signal);
      } catch {
        // Gone meanwhile.
      }
    }
    const until = Date.now() + patience;
    while (processes.some(running) && Date.now() < until) await new Promise((resolve) => setTimeout(resolve, 20));
    if (!processes.some(running)) return;
  }
  throw new Error(`processes left running: ${processes.filter(running).map(({ pid }) => pid).join(', ')}`);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The locales a Japanese MiniBrowser takes its languages from, made into the
// test's own folder (LOCPATH): the machine may have none but C.
function japaneseLocale(dir) {
  const locales = join(dir, 'locales');
  if (!existsSync(join(locales, 'ja_JP.UTF-8'))) {
    mkdirSync(locales, { recursive: true });
    execFileSync('localedef', ['-i', 'ja_JP', '-f', 'UTF-8', join(locales, 'ja_JP.UTF-8')]);
  }
  return { LANG: 'ja_JP.UTF-8', LOCPATH: locales };
}

// A MiniBrowser session on `display`, whose home (where downloads land) is
// `dir`/home-LANGUAGE. `language`: 'en' or 'ja', the browser's language.
export async function startWebKit(display, dir, { language = 'en' } = {}) {
  const home = join(dir, `home-${language}`);
  mkdirSync(home, { recursive: true });
  const port = await freePort();
  const env = { ...process.env, DISPLAY: display, HOME: home, XDG_CACHE_HOME: join(home, '.cache'),
    XDG_DATA_HOME: join(home, '.local/share'), XDG_CONFIG_HOME: join(home, '.config'),
    ...(language === 'ja' ? japaneseLocale(dir) : { LANG: 'C.UTF-8', LANGUAGE: 'en_US' }) };
  const driverProcess = spawn(driverPath, [`--port=${port}`], { env, stdio: 'ignore' });
  const address = `http://127.0.0.1:${port}`;
  // Until the driver answers: it listens a moment after it starts.
  for (let tries = 0; ; tries++) {
    try {
      if ((await fetch(`${address}/status`)).ok) break;
    } catch (error) {
      if (tries > 200 || driverProcess.exitCode !== null) throw new Error(`WebKitWebDriver did not start: ${error}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  let driver;
  try {
    driver = await new Builder()
      .usingServer(address)
      .withCapabilities({
        browserName: 'MiniBrowser',
        'webkitgtk:browserOptions': { binary: miniBrowser, args: ['--automation'] },
      })
      .build();
  } catch (error) {
    driverProcess.kill();
    throw error;
  }
  return {
    driver,
    downloads: home,
    // The browser's web process outlives the driver a moment, still writing
    // its caches into the home folder: it is ended and waited for too.
    stop: async () => {
      const browser = processesBelow(driverProcess.pid);
      await driver.quit().catch(() => undefined);
      driverProcess.kill();
      await exited(driverProcess);
      await endProcesses(browser);
    },
  };
}

// Until `script` (run in the page, with `args`) returns something true; its value.
export async function until(driver, script, args = [], timeout = 20_000) {
  let value;
  await driver.wait(async () => {
    value = await driver.executeScript(script, ...args);
    return value;
  }, timeout, `waited ${timeout} ms for: ${script}`);
  return value;
}

// The page's errors, which the driver is not told of: gathered in the page.
const kCollectErrors = `
  window.velmorErrors = [];
  window.addEventListener('error', (event) => window.velmorErrors.push(String(event.message)));
  window.addEventListener('unhandledrejection', (event) => window.velmorErrors.push(String(event.reason)));
  const consoleError = console.error;
  console.error = (...args) => { window.velmorErrors.push(args.join(' ')); consoleError(...args); };`;

// Goes to the page and waits until the engine has drawn its empty screen.
export async function openPage(driver, address) {
  await driver.get(address);
  await until(driver, "return document.body.dataset.state === 'empty'");
  await driver.executeScript(kCollectErrors);
}

export const pageErrors = (driver) => driver.executeScript('return window.velmorErrors');

export async function openByInput(driver, file) {
  await driver.findElement(By.id('file-input')).sendKeys(file);
  await until(driver, "return document.body.dataset.state === 'item'");
}

export const nameShown = (driver, name) => until(driver, "return document.getElementById('name').value === arguments[0]", [name]);

// The message box shown now, answered with the button whose text is `answer`.
export async function box(driver, answer) {
  const shown = await until(driver, `
    const dialog = document.querySelector('dialog#message[open]');
    return dialog && { caption: dialog.querySelector('#message-caption').textContent,
                       text: dialog.querySelector('#message-text').textContent };`);
  const buttons = await driver.findElements(By.css('dialog#message[open] button'));
  let clicked = false;
  for (const button of buttons) {
    if ((await button.getText()) === answer) {
      await button.click();
      clicked = true;
      break;
    }
  }
  if (!clicked) throw new Error(`the box "${shown.text}" has no button ${answer}`);
  await until(driver, "return !document.querySelector('dialog#message[open]')");
  return shown;
}

// Puts `text` into the box with the id `id` by typing over its whole text.
// Ctrl+A through the driver leaves Ctrl held in WebKitGTK: the text is
// selected from the page instead.
export async function typeOver(driver, id, text) {
  await driver.executeScript('const box = document.getElementById(arguments[0]); box.focus(); box.select();', id);
  await driver.findElement(By.id(id)).sendKeys(text);
}
