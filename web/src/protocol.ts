// What the page and the editor's worker post to each other.
import type { Language } from './texts';

// The user's events without text; the engine (web/editor_exports.cpp) holds the same numbers.
export const enum EngineEvent {
  Open = 0,
  Save = 1,
  Restore = 2,
  Translate = 3,
  NameLeft = 4,
  RomajiInput = 5,
  Katakana = 6,
  Hiragana = 7,
  Language = 8,
  ForceMaxNameLength = 9,
  SaveShortcut = 10,
}

// How a new text of the name box came about (the engine's NameEditKind).
export const enum NameEditKind {
  Typed = 0,
  Pasted = 1,
  UndoRedo = 2,
  Replaced = 3,
}

export const enum EngineTextEvent {
  Name = 0,
  Serial = 1,
  Picked = 2,
  Dropped = 3,
}

// What the editor shows, as web/web_view.cpp writes it.
export interface Screen {
  itemShown: boolean;
  file: string;
  name: string;
  nameLimit: number;
  nameMaxLength: number;
  nameCaret: number | null;
  // Where the caret is placed: the one stretch of the box's text to replace.
  nameEdit: { start: number; removed: number; inserted: string } | null;
  reading: string;
  romajiInput: boolean;
  picked: string;
  serialShown: boolean;
  serial: string;
  japanese: boolean;
  forceMaxNameLength: boolean;
  dirty: boolean;
  enabled: {
    name: boolean;
    serial: boolean;
    picker: boolean;
    translate: boolean;
    restore: boolean;
    save: boolean;
    language: boolean;
  };
  title: string;
}

export type BoxKind = 'tell' | 'saveChanges' | 'changedFile';

// A box as the engine words it, in the page's language: the buttons' texts
// carry the windows' "&" marks. `focused` and `dismissed` are places among
// them: the button that has the focus, and the one Escape answers.
export interface Box {
  kind: BoxKind;
  text: string;
  detail: string; // said beneath the text; empty when none
  caption: string;
  answers: string[];
  focused: number;
  dismissed: number;
  icon: 'error' | 'information' | 'warning';
}

// A file the user gave the page, with its handle where the browser has one.
export interface GivenFile {
  file: File;
  handle?: FileSystemFileHandle;
}

export type ToWorker =
  | { type: 'event'; seq: number; kind: EngineEvent; a: number; b: number }
  | { type: 'text'; seq: number; kind: EngineTextEvent; text: string; caret: number; detail: number }
  | { type: 'file'; seq: number; given: GivenFile }
  | { type: 'answer'; id: number; value: number }
  | { type: 'fileAnswer'; id: number; given: GivenFile | null }
  | { type: 'cancel' }
  | { type: 'language'; language: Language };

// What the page's controls take from the editor.
export interface PageRules {
  picker: string[];
  filters: { label: string; patterns: string[] }[]; // labels by text code
  serialCharacters: string;
  nameBoxWidth: number;
}

export type FromWorker =
  | { type: 'ready'; rules: PageRules; title: string }
  | { type: 'show'; screen: Screen; handled: number }
  | { type: 'texts'; language: Language; texts: Record<string, string> }
  | { type: 'ask'; id: number; box: Box }
  | { type: 'reword'; box: Box }
  | { type: 'askForFile'; id: number }
  | { type: 'openAddress'; address: string }
  | { type: 'progress'; text: string; cancel: string; done: number; size: number }
  | { type: 'endProgress' }
  | { type: 'focusName' }
  | { type: 'download'; blob: Blob; name: string }
  | { type: 'idle'; handled: number; memory: number }
  | { type: 'failed'; text: string };
