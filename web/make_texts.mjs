// Reads the windows' translation file (ui/translations/velmor_ja.ts) into
// the page's table of Japanese texts, keyed by their English source.
// Unfinished and dropped entries stay English, as in the windows.
import { readFileSync } from 'node:fs';

function unescape(text) {
  return text
    .replace(/&lt;/g, '<')
    .replace(/&gt;/g, '>')
    .replace(/&quot;/g, '"')
    .replace(/&apos;/g, "'")
    .replace(/&amp;/g, '&');
}

export function japaneseTexts(tsPath) {
  const source = readFileSync(tsPath, 'utf8');
  const texts = {};
  for (const [, body] of source.matchAll(/<message(?: [^>]*)?>([\s\S]*?)<\/message>/g)) {
    const english = /<source>([\s\S]*?)<\/source>/.exec(body);
    const translation = /<translation( type="[^"]*")?>([\s\S]*?)<\/translation>/.exec(body);
    if (!english || !translation || translation[1] || !translation[2]) continue;
    const key = unescape(english[1]);
    const value = unescape(translation[2]);
    if (key in texts && texts[key] !== value) {
      throw new Error(`${tsPath}: "${key}" has two translations: "${texts[key]}" and "${value}"`);
    }
    texts[key] = value;
  }
  return texts;
}
