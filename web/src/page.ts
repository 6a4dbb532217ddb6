// The page: draws what the editor in the worker shows and forwards the
// user's events to it. It decides nothing about the item itself.
import { endProgress, rewordBox, showBox, showProgress } from './dialogs';
import { filesGiven, listFurther } from './further_files';
import { keepOffline, reloadIntoNewVersion } from './update_notice';
import { droppedFiles, pickFile, setOpenFilters, takeFilesOfInput } from './open_file';
import { EngineEvent, EngineTextEvent, NameEditKind } from './protocol';
import type { FromWorker, GivenFile, PageRules, Screen, ToWorker } from './protocol';
import { currentLanguage, kLanguageKey, rawText, setTexts, startLanguage, wordElements, type Language } from './texts';

const worker = new Worker('worker.js', { type: 'module' });
const $ = <T extends HTMLElement>(id: string) => document.getElementById(id) as T;

const nameBox = $<HTMLInputElement>('name');
const serialBox = $<HTMLInputElement>('serial');
const picker = $<HTMLSelectElement>('picker');
const fileInput = $<HTMLInputElement>('file-input');

let sent = 0;
let screen: Screen | null = null;
let lastCaret = 0;
// The handle of the file last given to the editor: Save asks for the right
// to write through it while the click still counts as the user's.
let lastHandle: FileSystemFileHandle | undefined;

function post(message: ToWorker): void {
  worker.postMessage(message);
}

function send(kind: EngineEvent, a = 0, b = 0): void {
  post({ type: 'event', seq: ++sent, kind, a, b });
}

function sendText(kind: EngineTextEvent, text: string, caret = -1): void {
  post({ type: 'text', seq: ++sent, kind, text, caret });
}

// The file as last given or saved, for Share.
let latestFile: File | null = null;

// Files the user gave the page at once: the editor opens the first, and the
// page lists the others as it hands them on.
function giveFiles(files: GivenFile[]): void {
  if (files.length === 0) return;
  lastHandle = files[0].handle;
  latestFile = files[0].file;
  filesGiven(files);
  post({ type: 'files', seq: ++sent, given: files });
}

// --- Texts

// The open dialog's filters from the editor, written in by the build
// (build.mjs), as the picker's entries are into the static HTML.
declare const VELMOR_OPEN_FILTERS: PageRules['filters'];

function applyTexts(): void {
  document.documentElement.lang = currentLanguage();
  wordElements(document, rawText);
  setOpenFilters(VELMOR_OPEN_FILTERS);
  $<HTMLSelectElement>('page-language').value = currentLanguage();
}

// The engine answers with its texts in that language, and says an open box again in it.
function speakTo(language: Language): void {
  post({ type: 'language', language });
}

function chooseLanguage(language: Language): void {
  try {
    localStorage.setItem(kLanguageKey, language);
  } catch {
    // Storage may be off; the choice then lasts for this visit.
  }
  speakTo(language);
}

// --- Drawing

let drawingName = false;
// What the name box held when the page last told the editor of it or drew
// it: the text the box's next edit is made in, which the editor moves onto
// its own name when it has not caught up.
let nameShown = '';
// Where the box's selection began before the edit under way, and before the
// input method's composition under way.
let editFrom = -1;
let composing = false;
let compositionFrom = -1;

// The shortest stretch of `shown` whose replacement gives `wanted`.
function differingPart(shown: string, wanted: string): { start: number; removed: number; inserted: string } {
  let start = 0;
  while (start < shown.length && start < wanted.length && shown[start] === wanted[start]) ++start;
  let end = 0;
  while (end < shown.length - start && end < wanted.length - start &&
         shown[shown.length - 1 - end] === wanted[wanted.length - 1 - end]) ++end;
  return { start, removed: shown.length - start - end, inserted: wanted.slice(start, wanted.length - end) };
}

// A box's text replaced by only the part that differs, through the box's
// own editing, so Ctrl+Z takes it back and the caret stays.
function putText(box: HTMLInputElement, text: string): void {
  const part = differingPart(box.value, text);
  box.setSelectionRange(part.start, part.start + part.removed);
  if (part.inserted) {
    document.execCommand('insertText', false, part.inserted);
  } else if (part.removed > 0) {
    document.execCommand('delete');
  }
}

// A picker pick, romaji composing and F6/F7 go in through the box's own
// editing, so Ctrl+Z takes them back; anything else replaces the text. What
// the editor refused, cut or filtered, and the pick browsing goes on from,
// are taken back from the box's undo first.
function putName(next: Screen): void {
  if (next.nameCaret !== null) {
    // The box edits only with the focus (the picker has it after a pick); it goes back after.
    const focused = document.activeElement;
    drawingName = true;
    nameBox.focus({ preventScroll: true });
    if (next.nameTakesBackLastChange) document.execCommand('undo');
    putText(nameBox, next.name);
    if (focused instanceof HTMLElement && focused !== nameBox) focused.focus({ preventScroll: true });
    drawingName = false;
  }
  if (nameBox.value !== next.name) nameBox.value = next.name;
  nameShown = next.name;
}

function draw(next: Screen, current: boolean): void {
  screen = next;
  document.title = next.title;
  // A screen sent before the user's latest edits reached the editor would
  // undo them: its values wait for the editor to catch up. The name box has
  // no limit of its own, which would cut a paste or an input method's word
  // before the editor drops what a name cannot hold: the editor holds each
  // edit to the limit. An input method's composition under way is left alone.
  if (current && !composing) {
    // The editor's caret goes with a name put into the box. A screen that
    // leaves the name as the box shows it leaves the box's selection as it
    // is: the user may have made it since the event the screen answers.
    if (nameBox.value !== next.name) {
      putName(next);
      if (next.nameCaret !== null && document.activeElement === nameBox) {
        nameBox.setSelectionRange(next.nameCaret, next.nameCaret);
      }
    }
    nameShown = next.name;
    if (serialBox.value !== next.serial) {
      if (document.activeElement === serialBox) {
        putText(serialBox, next.serial);
      } else {
        serialBox.value = next.serial;
      }
    }
    picker.value = next.picked;
  }
  $('reading').textContent = next.reading;
  $('file-name').textContent = next.file;
  $('serial-row').hidden = !next.serialShown;
  $<HTMLInputElement>('japanese').checked = next.japanese;
  $<HTMLInputElement>('english').checked = !next.japanese;
  $<HTMLInputElement>('force').checked = next.forceMaxNameLength;
  $<HTMLInputElement>('romaji').checked = next.romajiInput;
  const focused = document.activeElement;
  const on = next.enabled;
  nameBox.disabled = !on.name;
  for (const id of ['katakana', 'hiragana', 'undo']) $<HTMLButtonElement>(id).disabled = !on.name;
  serialBox.disabled = !on.serial;
  picker.disabled = !on.picker;
  $<HTMLButtonElement>('translate').disabled = !on.translate;
  $<HTMLButtonElement>('restore').disabled = !on.restore;
  $<HTMLButtonElement>('save').disabled = !on.save;
  $<HTMLButtonElement>('share').disabled = !on.share;
  $<HTMLInputElement>('japanese').disabled = !on.language;
  $<HTMLInputElement>('english').disabled = !on.language;
  document.body.dataset.state = next.itemShown ? 'item' : 'empty';
  // A control disabled while it had the keyboard (Save or Restore, once
  // used) hands it to the name box, where a keyboard user goes on; a box
  // that opens after it gives the keyboard back there when it closes.
  if (focused instanceof HTMLButtonElement && focused.disabled && !nameBox.disabled) nameBox.focus();
}

// The engine's files could not be had (`missing`), or the engine does not
// run: the page says so in words and what to do, from its static HTML, as
// the engine's table never came.
let engineMissing = false;
function engineFailed(missing: boolean): void {
  engineMissing = true;
  $(missing ? 'engine-missing' : 'engine-broken').hidden = false;
  $('drop-hint').hidden = true;
}
worker.addEventListener('error', () => engineFailed(true));

function download(blob: Blob, name: string): void {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60_000);
}

worker.onmessage = async (event: MessageEvent<FromWorker>) => {
  const message = event.data;
  switch (message.type) {
    case 'ready':
      // What the static page leaves off until the editor can take it.
      for (const id of ['open', 'page-language', 'force', 'romaji']) $<HTMLInputElement>(id).disabled = false;
      break;
    case 'engineFailed':
      engineFailed(message.missing);
      break;
    case 'texts':
      setTexts(message.language, message.texts);
      applyTexts();
      break;
    case 'reword':
      rewordBox(message.box);
      break;
    case 'show':
      draw(message.screen, message.handled >= sent);
      break;
    case 'idle':
      document.body.dataset.handled = String(message.handled);
      document.body.dataset.engineMemory = String(message.memory);
      if (screen && message.handled >= sent) draw(screen, true);
      break;
    case 'ask':
      post({ type: 'answer', id: message.id, value: await showBox(message.box) });
      break;
    case 'askForFile': {
      let given: GivenFile | null = null;
      try {
        given = await pickFile(fileInput);
      } catch (error) {
        console.error(error);
      }
      if (given) {
        lastHandle = given.handle;
        latestFile = given.file;
      }
      post({ type: 'fileAnswer', id: message.id, given });
      break;
    }
    case 'openAddress':
      window.open(message.address, '_blank', 'noopener,noreferrer');
      break;
    case 'progress':
      showProgress(message.text, message.cancel, message.done, message.size, () => post({ type: 'cancel' }));
      break;
    case 'endProgress':
      endProgress();
      break;
    case 'focusName':
      nameBox.focus();
      break;
    case 'close':
      leaving = true;
      reloadIntoNewVersion();
      break;
    case 'further':
      listFurther(message.path, message.index, (path, file) => {
        lastHandle = file.handle;
        latestFile = file.file;
        sendText(EngineTextEvent.Dropped, `${path}\0`);
      });
      break;
    case 'download':
      latestFile = new File([message.blob], message.name, { type: message.blob.type });
      download(message.blob, message.name);
      break;
    case 'failed':
      console.error(message.text);
      break;
  }
};

// --- The user's events

function editKind(inputType: string): NameEditKind {
  if (inputType === 'historyUndo') return NameEditKind.Undo;
  if (inputType === 'historyRedo') return NameEditKind.Redo;
  if (inputType === 'insertCompositionText' || inputType === 'insertReplacementText') return NameEditKind.Committed;
  if (inputType.startsWith('insertFrom') && inputType !== 'insertFromComposition') return NameEditKind.Pasted;
  if (inputType.startsWith('insert') || inputType.startsWith('delete')) return NameEditKind.Typed;
  return NameEditKind.Replaced;
}

// The edit the box just made, as one replacement of the text it showed
// before, in the order made: the editor takes each, however far ahead of
// its answers the box is, and the box draws its answer once it has caught up.
function sendNameEdit(how: NameEditKind, from: number): void {
  const edited = nameBox.value;
  lastCaret = nameBox.selectionStart ?? edited.length;
  if (edited === nameShown) return;
  post({ type: 'nameEdit', seq: ++sent, shown: nameShown, edited, from, caret: lastCaret, how });
  nameShown = edited;
}

nameBox.addEventListener('beforeinput', () => {
  if (!composing && !drawingName) editFrom = nameBox.selectionStart ?? -1;
});
nameBox.addEventListener('input', (event) => {
  const input = event as InputEvent;
  if (input.isComposing || composing || drawingName) return;
  sendNameEdit(editKind(input.inputType ?? ''), editFrom);
});
// An input method's text (a word of a phone's keyboard, a suggestion
// tapped) reaches the editor when it is committed, as one edit.
nameBox.addEventListener('compositionstart', () => {
  composing = true;
  compositionFrom = nameBox.selectionStart ?? -1;
});
nameBox.addEventListener('compositionend', () => {
  composing = false;
  sendNameEdit(NameEditKind.Committed, compositionFrom);
});
for (const type of ['keyup', 'click', 'select']) {
  nameBox.addEventListener(type, () => {
    lastCaret = nameBox.selectionStart ?? lastCaret;
  });
}
function convertKana(katakana: boolean): void {
  const start = nameBox.selectionStart ?? 0;
  const end = nameBox.selectionEnd ?? start;
  send(katakana ? EngineEvent.Katakana : EngineEvent.Hiragana, start, end);
}
// The name box's undo and redo, which the box reports as such.
function undoName(redo: boolean): void {
  const focused = document.activeElement;
  nameBox.focus({ preventScroll: true });
  document.execCommand(redo ? 'redo' : 'undo');
  if (focused instanceof HTMLElement && focused !== nameBox) focused.focus({ preventScroll: true });
}
nameBox.addEventListener('keydown', (event) => {
  if (event.key !== 'F6' && event.key !== 'F7') return;
  event.preventDefault();
  convertKana(event.key === 'F7');
});
// The same by touch: each keeps the name box's keyboard and selection.
for (const [id, act] of [
  ['katakana', () => convertKana(true)],
  ['hiragana', () => convertKana(false)],
  ['undo', () => undoName(false)],
] as const) {
  const button = $<HTMLButtonElement>(id);
  button.addEventListener('mousedown', (event) => event.preventDefault());
  button.addEventListener('click', act);
}
// Leaving for another control of the page settles pending romaji; another
// window or tab holds the keyboard only for a while.
nameBox.addEventListener('blur', (event) => {
  if (!drawingName) send(EngineEvent.NameLeft, event.relatedTarget !== null ? 1 : 0);
});
// The editor keeps of the serial what a serial is made of.
serialBox.addEventListener('input', () => sendText(EngineTextEvent.Serial, serialBox.value));
picker.addEventListener('change', () => {
  if (picker.value) sendText(EngineTextEvent.Picked, picker.value, lastCaret);
});
// The picker edits the name, so its Ctrl+Z undoes there.
picker.addEventListener('keydown', (event) => {
  if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
  const key = event.key.toLowerCase();
  const redo = key === 'y' || (key === 'z' && event.shiftKey);
  if (key !== 'z' && !redo) return;
  event.preventDefault();
  undoName(redo);
});
$('translate').addEventListener('click', () => send(EngineEvent.Translate));
$('restore').addEventListener('click', () => send(EngineEvent.Restore));
// The right to write through the file's handle, asked while the click or key still counts as the user's.
async function mayWrite(): Promise<void> {
  const handle = lastHandle as (FileSystemFileHandle & { requestPermission?: (o: object) => Promise<string> }) | undefined;
  if (handle?.requestPermission) {
    try {
      await handle.requestPermission({ mode: 'readwrite' });
    } catch {
      // Refused or not asked: the save reports the file access as denied.
    }
  }
}

$('save').addEventListener('click', async () => {
  await mayWrite();
  send(EngineEvent.Save);
});
// The window's save shortcut; the editor says whether it saves now.
document.addEventListener('keydown', async (event) => {
  if (event.key.toLowerCase() !== 's' || !(event.ctrlKey || event.metaKey) || event.altKey || event.shiftKey) return;
  event.preventDefault();
  if (document.querySelector('dialog[open]')) return;
  await mayWrite();
  send(EngineEvent.SaveShortcut);
});
$('open').addEventListener('click', () => send(EngineEvent.Open));
// Phones hand the renamed picture to the system's share sheet.
const shareButton = $<HTMLButtonElement>('share');
shareButton.addEventListener('click', () => {
  if (latestFile) navigator.share({ files: [latestFile] }).catch(() => undefined);
});
$('japanese').addEventListener('change', () => send(EngineEvent.Language, 1));
$('english').addEventListener('change', () => send(EngineEvent.Language, 0));
$<HTMLInputElement>('force').addEventListener('change', (event) =>
  send(EngineEvent.ForceMaxNameLength, (event.target as HTMLInputElement).checked ? 1 : 0),
);
$<HTMLInputElement>('romaji').addEventListener('change', (event) =>
  send(EngineEvent.RomajiInput, (event.target as HTMLInputElement).checked ? 1 : 0),
);
$<HTMLSelectElement>('page-language').addEventListener('change', (event) =>
  chooseLanguage((event.target as HTMLSelectElement).value as Language),
);
// A language chosen in another tab of the page holds here too, even while a
// box or the progress is open, when this tab's own choice cannot be reached.
window.addEventListener('storage', (event) => {
  if (event.key === kLanguageKey && (event.newValue === 'en' || event.newValue === 'ja')) speakTo(event.newValue);
});

takeFilesOfInput(fileInput, (file) => giveFiles([file]));

// Files dropped anywhere on the page, or pasted.
document.addEventListener('dragover', (event) => {
  if (!event.dataTransfer?.types.includes('Files')) return;
  event.preventDefault();
  event.dataTransfer.dropEffect = 'copy';
  document.body.classList.add('dropping');
});
document.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) document.body.classList.remove('dropping');
});
document.addEventListener('drop', async (event) => {
  document.body.classList.remove('dropping');
  if (!event.dataTransfer?.types.includes('Files')) return;
  event.preventDefault();
  giveFiles(await droppedFiles(event.dataTransfer));
});
document.addEventListener('paste', (event) => {
  const files = [...(event.clipboardData?.files ?? [])];
  if (files.length === 0) return;
  event.preventDefault();
  giveFiles(files.map((file) => ({ file })));
});
// The browser's own question before unsaved edits are lost with the page,
// unless the editor has asked it already.
let leaving = false;
window.addEventListener('beforeunload', (event) => {
  if (screen?.dirty && !leaving) event.preventDefault();
});

// Offline after the first visit; a new version is reloaded into once the
// editor lets the page go (without an engine there is nothing to lose).
void keepOffline(() => (engineMissing ? reloadIntoNewVersion() : send(EngineEvent.LeavePage)));

// Files the system's share sheet handed to the page, in their order (see service_worker.ts).
async function openShared(): Promise<void> {
  if (!new URLSearchParams(location.search).has('shared') || !('caches' in window)) return;
  history.replaceState(null, '', './');
  const cache = await caches.open('velmor-shared');
  const shared: GivenFile[] = [];
  for (const request of await cache.keys()) {
    const response = await cache.match(request);
    await cache.delete(request);
    if (!response) continue;
    const name = decodeURIComponent(response.headers.get('x-file-name') ?? 'shared');
    const blob = await response.blob();
    shared.push({ file: new File([blob], name, { type: blob.type }) });
  }
  giveFiles(shared);
}
void openShared();

// Files the system opened with the installed page (the manifest's
// file_handlers), with handles that write back into them.
type LaunchWindow = Window & {
  launchQueue?: { setConsumer(consumer: (params: { files: readonly FileSystemHandle[] }) => void): void };
};
(window as LaunchWindow).launchQueue?.setConsumer(async ({ files }) => {
  const handles = files.filter((handle): handle is FileSystemFileHandle => handle.kind === 'file');
  giveFiles(await Promise.all(handles.map(async (handle) => ({ file: await handle.getFile(), handle }))));
});

speakTo(startLanguage());

