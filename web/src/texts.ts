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

export const kLanguageKey = 'velmor-language';

// The language the page starts in: the one the user chose on this page
// before, else the browser's.
export function startLanguage(): Language {
  let saved: string | null = null;
  try {
    saved = localStorage.getItem(kLanguageKey);
  } catch {
    // Storage may be off: the browser's languages decide.
  }
  return saved === 'ja' || saved === 'en' ? saved : preferredLanguage(navigator.languages);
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

// A code's text as shown.
export function tr(code: string): string {
  return plain(rawText(code));
}

// The access key of a window's text: the letter after "&".
export function accessKey(text: string): string | null {
  const match = /&([^&])/.exec(text);
  return match ? match[1].toLowerCase() : null;
}

// The texts of the elements in `root` (itself included) that name a code:
// data-text their text (its "%1" the element's data-text-argument),
// data-label their name and data-description their description for screen
// readers; a button's text gives its access key (Alt+key in most browsers).
// `textOf` answers a code with its text as the windows write it ("&Save").
// The page's static HTML is worded so at build time (build.mjs), and in
// another language before its first paint (first_words.ts).
export function wordElements(root: ParentNode, textOf: (code: string) => string): void {
  const all = (attribute: string) => [
    ...(root instanceof Element && root.hasAttribute(attribute) ? [root as HTMLElement] : []),
    ...root.querySelectorAll<HTMLElement>(`[${attribute}]`),
  ];
  for (const element of all('data-text')) {
    const text = textOf(element.dataset.text!);
    element.textContent = plain(text).replace('%1', element.dataset.textArgument ?? '%1');
    const key = accessKey(text);
    if (key && element instanceof HTMLButtonElement) element.accessKey = key;
  }
  for (const element of all('data-label')) element.setAttribute('aria-label', plain(textOf(element.dataset.label!)));
  for (const element of all('data-description')) {
    element.setAttribute('aria-description', plain(textOf(element.dataset.description!)));
  }
}

// What a code's text is, with its "&" mark, in the engine's table; a code
// the engine does not know is its own text, said on the console (where the
// page's tests look).
export function rawText(code: string): string {
  const text = table[code];
  if (text === undefined) {
    console.error(`No text for the code ${code}`);
    return code;
  }
  return text;
}
