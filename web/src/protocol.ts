// What the page and the editor's worker post to each other.
import type { Language } from './texts';

// The engine's side: its events, the Screen, boxes and the page's rules,
// generated from the engine's own lists when it is built (web/engine_contract.h).
export { EngineEvent, EngineTextEvent, NameEditKind } from 'velmor-engine-contract';
export type { Box, BoxKind, PageRules, Screen } from 'velmor-engine-contract';
import type { Box, Screen } from 'velmor-engine-contract';
import type { EngineEvent, EngineTextEvent, NameEditKind } from 'velmor-engine-contract';

// A file the user gave the page, with its handle where the browser has one.
export interface GivenFile {
  file: File;
  handle?: FileSystemFileHandle;
}

export type ToWorker =
  | { type: 'event'; seq: number; kind: EngineEvent; a: number; b: number }
  | { type: 'text'; seq: number; kind: EngineTextEvent; text: string; caret: number }
  // An edit of the name box: what it showed before, what it holds after,
  // where its selection began before and its caret after.
  | { type: 'nameEdit'; seq: number; shown: string; edited: string; from: number; caret: number; how: NameEditKind }
  // Files given at once (a drop, a paste, a share): the first opens, the others are listed.
  | { type: 'files'; seq: number; given: GivenFile[] }
  | { type: 'answer'; id: number; value: number }
  | { type: 'fileAnswer'; id: number; given: GivenFile | null }
  | { type: 'cancel' }
  | { type: 'language'; language: Language };

export type FromWorker =
  | { type: 'ready' }
  // The engine's file could not be fetched (`missing`) or not compiled.
  | { type: 'engineFailed'; missing: boolean }
  | { type: 'show'; screen: Screen; handled: number }
  | { type: 'texts'; language: Language; texts: Record<string, string> }
  | { type: 'ask'; id: number; box: Box }
  | { type: 'reword'; box: Box }
  | { type: 'askForFile'; id: number }
  | { type: 'openAddress'; address: string }
  | { type: 'progress'; text: string; cancel: string; done: number; size: number }
  | { type: 'endProgress' }
  | { type: 'focusName' }
  // The page may go now (after LeavePage).
  | { type: 'close' }
  // A further file of the files given last, by its place among them, to list on the page.
  | { type: 'further'; path: string; index: number }
  | { type: 'download'; blob: Blob; name: string }
  | { type: 'idle'; handled: number; memory: number }
  | { type: 'failed'; text: string };
