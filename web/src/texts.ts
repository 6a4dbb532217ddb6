// The page's texts by code (the engine's TextCode names, e.g. 'SaveButton'),
// in the page's language: the engine sends its whole table once per
// language, from the same source as the windows' texts.

export type Language = 'en' | 'ja';

let language: Language = 'en';
let table: Readonly<Record<string, string>> = {};

// The first of the browser's languages that the page speaks.
export function preferredLanguage(languages: readonly string[]): Language {
  for (const tag of languages) {
    const primary = tag.toLowerCase().split('-')[0];
    if (primary === 'ja') return 'ja';
    if (primary === 'en') return 'en';
  }
  return 'en';
}

export function setTexts(chosen: Language, texts: Readonly<Record<string, string>>): void {
  language = chosen;
  table = texts;
}

export function currentLanguage(): Language {
  return language;
}

// The window's text as the page shows it: without its access-key mark
// ("&Save" → "Save", "保存(&S)" → "保存").
export function plain(text: string): string {
  return text.replace(/\(&[^)]\)$/, '').replace(/&(.)/g, '$1');
}

// A code's text as shown. A code the engine does not know shows itself, and
// says so on the console, where the page's tests look.
export function tr(code: string): string {
  const text = table[code];
  if (text === undefined) {
    console.error(`No text for the code ${code}`);
    return code;
  }
  return plain(text);
}

// The access key of a code's text: the letter after "&".
export function accessKeyOf(code: string): string | null {
  const match = /&([^&])/.exec(table[code] ?? '');
  return match ? match[1].toLowerCase() : null;
}
