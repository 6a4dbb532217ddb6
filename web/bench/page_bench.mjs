// The page's figures, each against its baseline measured in the same run:
// the open of a 256 MiB carrier (record at its end) in the page against a
// bare worker that only reads the same file's stream, the browser's own floor,
// beside native velmor-cli show of it; what a first visit transfers, icons
// included, from a host that gzips what compresses; the time from navigation
// to the sample's name on screen.
// Usage: node bench/page_bench.mjs   (VELMOR_SITE, VELMOR_CLI as for the tests)
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, readFileSync, readdirSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { cli, launch, openPage, sample, site, tempDir } from '../tests/browser.mjs';
import { serveSite } from './site_server.mjs';

const kRuns = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kib = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;
const verdict = (met) => (met ? 'met' : 'NOT met');

// 256 MiB of written bytes (no holes, so the native read cannot skip them), then the sample.
function bigCarrier(dir) {
  const path = join(dir, 'big.jpg');
  const fd = openSync(path, 'w');
  const block = Buffer.alloc(8 << 20, 0x5a);
  for (let i = 0; i < 32; i++) writeSync(fd, block);
  writeSync(fd, readFileSync(sample));
  closeSync(fd);
  return path;
}

// A page with a file input whose file a worker reads through, as the page's
// own worker reads where the browser can (file_table.ts): the stream read
// into one reused buffer of 1 MiB. The title says when it is done.
const bare = {
  '/bare-read.html': Buffer.from(`<!doctype html><meta charset="utf-8"><title>reading</title>
<input type="file" id="file"><script type="module">
const worker = new Worker('bare-read.js');
worker.onmessage = ({ data }) => { document.title = 'read ' + data; };
document.getElementById('file').onchange = (event) => worker.postMessage(event.target.files[0]);
</script>`),
  '/bare-read.js': Buffer.from(`onmessage = async ({ data: file }) => {
  const reader = file.stream().getReader({ mode: 'byob' });
  let buffer = new ArrayBuffer(1 << 20);
  let total = 0;
  for (;;) {
    const { done, value } = await reader.read(new Uint8Array(buffer));
    if (done) break;
    buffer = value.buffer;
    total += value.length;
  }
  postMessage(total);
};`),
};

const temp = tempDir();
const server = await serveSite(site, bare);
const browser = await launch();
try {
  // A first visit, until the service worker keeps the site and nothing more is asked for.
  {
    const context = await browser.newContext();
    const tab = await openPage(browser, server.address, { context });
    await tab.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await tab.waitForLoadState('networkidle');
    const sent = [...server.sent()].sort((a, b) => b[1] - a[1]);
    const total = sent.reduce((sum, [, bytes]) => sum + bytes, 0);
    const icons = sent.filter(([path]) => /\.(png|svg)$/.test(path)).reduce((sum, [, bytes]) => sum + bytes, 0);
    console.log(`First visit's whole transfer, gzip where it compresses, icons included: ${kib(total)}` +
      ` (goal <= 120 KiB: ${verdict(total <= 120 * 1024)}), of which icons ${kib(icons)}`);
    console.log(`  ${sent.map(([path, bytes]) => `${path} ${kib(bytes)}`).join(', ')}`);
    const everything = readdirSync(site).reduce((sum, file) => {
      const bytes = readFileSync(join(site, file));
      return sum + (file.endsWith('.png') ? bytes.length : gzipSync(bytes, { level: 9 }).length);
    }, 0);
    console.log(`  The whole site so sent: ${kib(everything)}`);
    await context.close();
  }

  const carrier = bigCarrier(temp.dir);
  const native = [];
  const page = [];
  const floor = [];
  // The three take turns, each after one untimed run.
  for (let run = -1; run < kRuns; run++) {
    let start = performance.now();
    execFileSync(cli, ['show', carrier]);
    if (run >= 0) native.push(performance.now() - start);

    const tab = await openPage(browser, server.address);
    start = performance.now();
    await tab.locator('#file-input').setInputFiles(carrier);
    await tab.waitForFunction(() => document.getElementById('name').value === 'たまごっち', null, { timeout: 300_000 });
    if (run >= 0) page.push(performance.now() - start);
    await tab.context().close();

    const context = await browser.newContext();
    const reader = await context.newPage();
    await reader.goto(`${server.address}bare-read.html`);
    start = performance.now();
    await reader.locator('#file').setInputFiles(carrier);
    await reader.waitForFunction(() => document.title.startsWith('read '), null, { timeout: 300_000 });
    if (run >= 0) floor.push(performance.now() - start);
    await context.close();
  }
  const ratio = median(page) / median(floor);
  console.log(`Open of 256 MiB, record at its end (median of ${kRuns}): page ${median(page).toFixed(0)} ms,` +
    ` a bare worker's read of its stream ${median(floor).toFixed(0)} ms: ${ratio.toFixed(2)}x` +
    ` (goal <= 1.1x: ${verdict(ratio <= 1.1)}); native velmor-cli show ${median(native).toFixed(0)} ms` +
    ` (the page ${(median(page) / median(native)).toFixed(1)}x)`);

  const times = [];
  for (let run = 0; run < kRuns; run++) {
    const tab = await openPage(browser, server.address);
    await tab.locator('#file-input').setInputFiles(sample);
    await tab.waitForFunction(() => document.getElementById('name').value === 'たまごっち');
    times.push(await tab.evaluate(() => performance.now()));
    await tab.context().close();
  }
  console.log(`From navigation to the sample's name on screen (file given once the page is up): ${median(times).toFixed(0)} ms`);
} finally {
  await browser.close();
  await server.stop();
  temp.remove();
}
