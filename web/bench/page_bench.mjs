// The page's figures, each against its baseline measured in the same run:
// the scan of a 256 MiB carrier (record at its end) in the page against
// native velmor-cli show of the same file; the compressed transfer of a first
// visit; the time from navigation to the sample's name on screen.
// Usage: node bench/page_bench.mjs   (VELMOR_SITE, VELMOR_CLI as for the tests)
import { execFileSync } from 'node:child_process';
import { closeSync, openSync, readFileSync, readdirSync, writeSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { cli, launch, openPage, sample, serve, site, tempDir } from '../tests/browser.mjs';

const kRuns = 3;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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

const temp = tempDir();
const server = await serve();
const browser = await launch();
try {
  const carrier = bigCarrier(temp.dir);
  const native = [];
  const page = [];
  for (let run = 0; run < kRuns; run++) {
    let start = performance.now();
    execFileSync(cli, ['show', carrier]);
    native.push(performance.now() - start);
    const tab = await openPage(browser, server.address);
    start = performance.now();
    await tab.locator('#file-input').setInputFiles(carrier);
    await tab.waitForFunction(() => document.getElementById('name').value === 'たまごっち', null, { timeout: 300_000 });
    page.push(performance.now() - start);
    await tab.context().close();
  }
  const ratio = median(page) / median(native);
  console.log(`Scan of 256 MiB: page ${median(page).toFixed(0)} ms, velmor-cli show ${median(native).toFixed(0)} ms:` +
    ` ${ratio.toFixed(1)}x (goal <= 3x: ${ratio <= 3 ? 'met' : 'NOT met'})`);

  const firstVisit = ['index.html', 'page.js', 'page.css', 'worker.js', 'velmor-engine.wasm'];
  let raw = 0;
  let compressed = 0;
  for (const file of firstVisit) {
    const bytes = readFileSync(join(site, file));
    raw += bytes.length;
    compressed += gzipSync(bytes, { level: 9 }).length;
  }
  const everything = readdirSync(site).reduce((sum, file) => sum + gzipSync(readFileSync(join(site, file))).length, 0);
  console.log(`Transfer (HTML, JS, CSS, wasm; gzip -9): ${(compressed / 1024).toFixed(1)} KiB of ${(raw / 1024).toFixed(1)} KiB` +
    ` (goal <= 250 KiB: ${compressed <= 250 * 1024 ? 'met' : 'NOT met'}); the whole site gzipped: ${(everything / 1024).toFixed(1)} KiB`);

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
  server.stop();
  temp.remove();
}
