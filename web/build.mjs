// Builds the site: the page's and the worker's scripts bundled by esbuild,
// the engine emscripten built (texts included), the page worded from the
// engine's table, its style and icon.
// Usage: node build.mjs ENGINE_DIR SITE_DIR
import { build } from 'esbuild';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { firstWordsTable, moduleForNode, wordedPage } from './static_words.mjs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const here = dirname(fileURLToPath(import.meta.url));
// The sizes of the PNG icons manifest.webmanifest names (192 is also the apple-touch-icon).
const kIconSizes = [192, 512];
const root = resolve(here, '..');
const [engineDir, siteDir] = process.argv.slice(2).map((path) => resolve(path));
if (!engineDir || !siteDir) {
  console.error('Usage: node build.mjs ENGINE_DIR SITE_DIR');
  process.exit(2);
}

mkdirSync(siteDir, { recursive: true });
const words = JSON.parse(readFileSync(join(engineDir, 'page_words.json'), 'utf8'));
await build({
  entryPoints: { page: join(here, 'src/page.ts'), worker: join(here, 'src/worker.ts') },
  outdir: siteDir,
  bundle: true,
  format: 'esm',
  minify: true,
  target: 'es2022',
  alias: {
    'velmor-engine': join(engineDir, 'velmor-engine.js'),
    'velmor-engine-contract': join(engineDir, 'engine_contract.ts'),
  },
  // The open dialog's filters, as the page's controls take them from the editor.
  define: { VELMOR_OPEN_FILTERS: JSON.stringify(words.rules.filters) },
  logLevel: 'warning',
});
copyFileSync(join(engineDir, 'velmor-engine.wasm'), join(siteDir, 'velmor-engine.wasm'));
// The page with its words in place, in English, and the Japanese of them for
// a page that starts in Japanese (first_words.ts, run before the body is parsed).
const texts = await moduleForNode(join(here, 'src/texts.ts'));
const plainText = texts.plain;
const template = readFileSync(join(here, 'index.html'), 'utf8');
const page = wordedPage(template, words, texts);
writeFileSync(join(siteDir, 'index.html'), page);
await build({
  entryPoints: { 'first-words': join(here, 'src/first_words.ts') },
  outdir: siteDir,
  bundle: true,
  format: 'iife',
  minify: true,
  target: 'es2022',
  define: { VELMOR_FIRST_WORDS_JA: JSON.stringify(firstWordsTable(page, words)) },
  logLevel: 'warning',
});
// The name box as wide as the editor says, from the first paint on.
writeFileSync(join(siteDir, 'page.css'),
  `${readFileSync(join(here, 'page.css'), 'utf8')}#name { width: ${words.rules.nameBoxWidth + 1}em; }\n`);
// The manifest describes the page in the words of its table.
const manifest = JSON.parse(readFileSync(join(here, 'manifest.webmanifest'), 'utf8'));
manifest.description = plainText(words.texts.en.PageDescription);
writeFileSync(join(siteDir, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
copyFileSync(join(root, 'art/velmor.svg'), join(siteDir, 'velmor.svg'));
// The program's icon as the pictures an installed page needs, drawn from its
// SVG and made smaller by zopflipng, which keeps every pixel. That takes a
// few seconds, so the pictures are kept beside the site for the next build
// of the same SVG.
const icon = readFileSync(join(root, 'art/velmor.svg'));
const iconCache = join(dirname(siteDir), `icons-${createHash('sha256').update(icon).digest('hex').slice(0, 16)}`);
for (const size of kIconSizes) {
  const name = `velmor-${size}.png`;
  if (!existsSync(join(iconCache, name))) {
    mkdirSync(iconCache, { recursive: true });
    const drawn = join(iconCache, `drawn-${name}`);
    execFileSync('rsvg-convert', ['-w', String(size), '-h', String(size), '-o', drawn, join(root, 'art/velmor.svg')]);
    execFileSync('zopflipng', ['-y', drawn, join(iconCache, name)], { stdio: 'ignore' });
  }
  copyFileSync(join(iconCache, name), join(siteDir, name));
}

// The page's Content-Security-Policy, written once in its <meta>: a worker's
// script takes its policy from its own response, which the service worker
// gives it.
function pagePolicy() {
  const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(template)?.[1];
  if (!policy) throw new Error('index.html has no Content-Security-Policy');
  return policy;
}

// The service worker keeps every file of the site; its cache's name follows their content.
const assets = readdirSync(siteDir).sort();
const hash = createHash('sha256');
for (const asset of assets) hash.update(asset).update(readFileSync(join(siteDir, asset)));
await build({
  entryPoints: { sw: join(here, 'src/service_worker.ts') },
  outdir: siteDir,
  bundle: true,
  format: 'iife',
  minify: true,
  target: 'es2022',
  define: {
    // The PNG icons only when the browser asks for them (installing the page):
    // they are most of the site's weight and compress no further.
    // index.html is the page at './', which navigations to it are answered with.
    VELMOR_ASSETS: JSON.stringify(['./', ...assets.filter((asset) => asset !== 'index.html' && !asset.endsWith('.png'))]),
    VELMOR_ICONS: JSON.stringify(assets.filter((asset) => asset.endsWith('.png'))),
    VELMOR_CACHE: JSON.stringify(`velmor-${hash.digest('hex').slice(0, 16)}`),
    VELMOR_POLICY: JSON.stringify(pagePolicy()),
  },
  logLevel: 'warning',
});
