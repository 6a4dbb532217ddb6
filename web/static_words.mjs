// The page's static HTML with its words in it, for a first paint that shows
// every label and button before the engine has loaded: each element that
// names a text code (data-text, data-label, data-description, data-content)
// gets that code's English text from the engine's own table, as page.ts
// words it later (web/src/texts.ts, bundled here for node, says how).
// `words`: what the engine's build wrote (page_words.json: version, title,
// the controls' rules, the texts in English and Japanese).
import { build } from 'esbuild';
import { join } from 'node:path';

// A TypeScript module of the page's, bundled for node: texts.ts's pure
// functions, or the engine's generated contract (the tests' table of file failures).
export async function moduleForNode(tsFile) {
  const bundled = await build({
    entryPoints: [tsFile],
    bundle: true,
    format: 'esm',
    platform: 'node',
    write: false,
    logLevel: 'warning',
  });
  return import(`data:text/javascript;base64,${Buffer.from(bundled.outputFiles[0].text).toString('base64')}`);
}

const escaped = (text) =>
  text.replaceAll('&', '&amp;').replaceAll('<', '&lt;').replaceAll('>', '&gt;').replaceAll('"', '&quot;');

// Every code the HTML names.
export function codesOf(html) {
  return [...new Set([...html.matchAll(/data-(?:text|label|description|content)="([^"]*)"/g)].map((match) => match[1]))];
}

export function wordedPage(template, words, { plain, accessKey }) {
  const english = words.texts.en;
  const textOf = (code) => {
    if (english[code] === undefined) throw new Error(`index.html names ${code}, which is no text code of the engine`);
    return english[code];
  };
  let html = template.replaceAll('{title}', escaped(words.title)).replaceAll('{version}', escaped(words.version));
  // The picker's entries, so that it has its width before the engine says them.
  html = html.replace(/(<select id="picker"[^>]*>)(<\/select>)/, (_, open, close) => {
    const options = words.rules.picker.map((entry) =>
      entry === ' ' ? '<option value=" " data-text="SpaceCharacter"></option>' : `<option>${escaped(entry)}</option>`);
    return `${open}<option value=""></option>${options.join('')}${close}`;
  });
  // Names, descriptions and a <meta>'s content, as attributes of the tag.
  html = html.replace(/<(\w+)(\s[^>]*)?>/g, (tag, name, attributes = '') => {
    let added = '';
    for (const [, kind, code] of attributes.matchAll(/data-(label|description|content)="([^"]*)"/g)) {
      const attribute = { label: 'aria-label', description: 'aria-description', content: 'content' }[kind];
      added += ` ${attribute}="${escaped(plain(textOf(code)))}"`;
    }
    const text = /data-text="([^"]*)"/.exec(attributes);
    const key = text && name === 'button' && accessKey(textOf(text[1]));
    if (key) added += ` accesskey="${key}"`;
    return added ? `<${name}${attributes}${added}>` : tag;
  });
  // Texts, into elements that are empty in the template.
  let worded = 0;
  html = html.replace(/<(\w+)(\s[^>]*\bdata-text="([^"]*)"[^>]*)><\/\1>/g, (_, name, attributes, code) => {
    const argument = /data-text-argument="([^"]*)"/.exec(attributes)?.[1];
    const text = plain(textOf(code)).replace('%1', argument ?? '%1');
    worded++;
    return `<${name}${attributes}>${escaped(text)}</${name}>`;
  });
  const named = [...html.matchAll(/\sdata-text="/g)].length;
  if (worded !== named) throw new Error(`index.html: ${named - worded} elements with data-text are not empty in it`);
  return html;
}

// The Japanese of every code the worded page names, for first_words.ts.
export function firstWordsTable(html, words) {
  return Object.fromEntries(codesOf(html).map((code) => [code, words.texts.ja[code]]));
}
