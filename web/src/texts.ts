// The page's texts in English or Japanese. The Japanese come from the
// windows' translation file at build time (make_texts.mjs); a text is looked
// up by its English source, as the windows do.
import japanese from './generated/ja.json';

const table = japanese as Record<string, string>;

export type Language = 'en' | 'ja';

let language: Language = 'en';

// The first of the browser's languages that the page speaks.
export function preferredLanguage(languages: readonly string[]): Language {
  for (const tag of languages) {
    const primary = tag.toLowerCase().split('-')[0];
    if (primary === 'ja') return 'ja';
    if (primary === 'en') return 'en';
  }
  return 'en';
}

export function setLanguage(chosen: Language): void {
  language = chosen;
}

export function currentLanguage(): Language {
  return language;
}

// The text as shown: translated, without the window's access-key marks.
export function tr(english: string): string {
  const text = language === 'ja' ? table[english] ?? english : english;
  return text.replace(/\(&[^)]\)$/, '').replace(/&(.)/g, '$1');
}

// A text's access key: the letter after "&" in the English source.
export function accessKey(english: string): string | null {
  const match = /&([^&])/.exec(english);
  return match ? match[1].toLowerCase() : null;
}
