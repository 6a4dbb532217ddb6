// Runs in the page's <head>, before its body is parsed, what the first paint
// depends on. The static HTML says its texts in English, and a page that
// starts in Japanese (chosen before,
// or the browser's first language) is worded in Japanese as it is parsed, so
// that its first paint is already in that language, long before the engine
// arrives with its whole table.
import { startLanguage, wordElements } from './texts';

// The Japanese texts of the codes the static HTML names (build.mjs).
declare const VELMOR_FIRST_WORDS_JA: Record<string, string>;

// Where the system can share files (phones), the page has a Share button,
// in its place from the first paint on (page.css shows it).
const sample = new File([''], 'item.jpg', { type: 'image/jpeg' });
if (typeof navigator.canShare === 'function' && navigator.canShare({ files: [sample] })) {
  document.documentElement.dataset.canShare = '';
}

if (startLanguage() === 'ja') {
  document.documentElement.lang = 'ja';
  const word = (root: ParentNode) => {
    wordElements(root, (code) => VELMOR_FIRST_WORDS_JA[code] ?? code);
    // The page's language box names the language it is in.
    const japanese = root.querySelector?.<HTMLOptionElement>('#page-language option[value=ja]') ??
      (root instanceof HTMLOptionElement && root.value === 'ja' && root.parentElement?.id === 'page-language' ? root : null);
    if (japanese) japanese.selected = true;
  };
  // Each part the parser adds is worded before the page is next drawn: an
  // observer's records are delivered before the browser renders.
  const observer = new MutationObserver((records) => {
    for (const record of records) {
      for (const node of record.addedNodes) if (node instanceof Element) word(node);
    }
  });
  observer.observe(document.documentElement, { childList: true, subtree: true });
  document.addEventListener(
    'DOMContentLoaded',
    () => {
      observer.disconnect();
      // Again whole: text the parser added after its element was worded.
      word(document);
    },
    { once: true },
  );
}
