// The editor's worker: runs the WebAssembly engine, one user event at a
// time. While the engine waits on the user (a question, the file picker, the
// progress's Cancel) it is suspended, and further events wait their turn.
import createVelmorEngine from 'velmor-engine';
import type { Engine, EngineExportName } from 'velmor-engine-contract';
import { FileTable } from './file_table';
import { EngineTextEvent } from './protocol';
import type { Box, FromWorker, GivenFile, ToWorker } from './protocol';
import type { Language } from './texts';

declare const self: DedicatedWorkerGlobalScope;

function post(message: FromWorker): void {
  self.postMessage(message);
}

const files = new FileTable((blob, name) => post({ type: 'download', blob, name }));
const answers = new Map<number, (value: unknown) => void>();
// The paths of the files the page gave last at once, in their order.
let given: string[] = [];
let nextQuestion = 1;
let cancelled = false;
let handled = 0;

const kProgressEveryMs = 50;
let lastProgress = -Infinity;

// A task of its own for what waits in the worker's queue (setTimeout would
// wait at least 4 ms once nested).
function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

function question<T>(send: (id: number) => FromWorker): Promise<T> {
  const id = nextQuestion++;
  return new Promise<T>((resolve) => {
    answers.set(id, resolve as (value: unknown) => void);
    post(send(id));
  });
}

// What the engine's view calls (web/web_view.cpp).
const page = {
  show(json: string): void {
    post({ type: 'show', screen: JSON.parse(json), handled });
  },
  ask(json: string): Promise<number> {
    const box = JSON.parse(json) as Box;
    return question<number>((id) => ({ type: 'ask', id, box }));
  },
  // The open box in the page's new language.
  reword(json: string): void {
    post({ type: 'reword', box: JSON.parse(json) as Box });
  },
  async askForFile(): Promise<string | null> {
    const given = await question<GivenFile | null>((id) => ({ type: 'askForFile', id }));
    return given ? files.add(given.file, given.handle) : null;
  },
  openAddress(address: string): void {
    post({ type: 'openAddress', address });
  },
  async progress(text: string, cancel: string, done: number, size: number): Promise<number> {
    // Called after every fill of the read buffer: the page hears of it, and
    // its Cancel gets in, a few times a second, so the read runs on between.
    const now = performance.now();
    if (now - lastProgress < kProgressEveryMs) return cancelled ? 0 : 1;
    lastProgress = now;
    post({ type: 'progress', text, cancel, done, size });
    await nextTask();
    return cancelled ? 0 : 1;
  },
  endProgress(): void {
    post({ type: 'endProgress' });
  },
  focusName(): void {
    post({ type: 'focusName' });
  },
  close(): void {
    post({ type: 'close' });
  },
  listFurther(path: string): void {
    post({ type: 'further', path, index: given.indexOf(path) });
  },
};
(globalThis as Record<string, unknown>).velmorPage = page;
(globalThis as Record<string, unknown>).velmorFiles = files;

const queue: ToWorker[] = [];
let engine: Engine | null = null;
let running = false;

async function withText(text: string, call: (pointer: number, length: number) => Promise<unknown>): Promise<void> {
  const bytes = (text.length + 1) * 2;
  const pointer = engine!._malloc(bytes);
  engine!.stringToUTF16(text, pointer, bytes);
  try {
    await call(pointer, text.length);
  } finally {
    engine!._free(pointer);
  }
}

// An export of the editor's that may wait on the page (a question, the file
// picker, the progress's Cancel), its arguments all numbers: done once the
// editor is.
function callWaiting(name: EngineExportName, args: number[]): Promise<unknown> {
  const types = args.map((): 'number' => 'number');
  return Promise.resolve(engine!.ccall(name, null, types, args, { async: true }));
}

async function run(message: ToWorker): Promise<void> {
  const e = engine!;
  cancelled = false;
  lastProgress = -Infinity;
  switch (message.type) {
    case 'event':
      await callWaiting('velmor_event', [message.kind, message.a, message.b]);
      handled = message.seq;
      break;
    case 'text':
      await withText(message.text, (pointer, length) =>
        callWaiting('velmor_text_event', [message.kind, pointer, length, message.caret]));
      handled = message.seq;
      break;
    case 'nameEdit':
      await withText(message.shown, (shown, shownLength) =>
        withText(message.edited, (edited, editedLength) =>
          callWaiting('velmor_name_edit', [shown, shownLength, edited, editedLength, message.from, message.caret, message.how])));
      handled = message.seq;
      break;
    case 'files': {
      given = message.given.map((each) => files.add(each.file, each.handle));
      await withText(given.map((path) => `${path}\0`).join(''), (pointer, length) =>
        callWaiting('velmor_text_event', [EngineTextEvent.Dropped, pointer, length, -1]));
      handled = message.seq;
      break;
    }
    default:
      break;
  }
  // The engine's memory, which a file of any size must not grow.
  post({ type: 'idle', handled, memory: e.HEAPU8.length });
}

async function drain(): Promise<void> {
  if (running || !engine) return;
  running = true;
  try {
    while (queue.length > 0) await run(queue.shift()!);
  } catch (error) {
    post({ type: 'failed', text: String(error) });
  } finally {
    running = false;
  }
}

// The page's language, and the engine's texts in it, asked for once each.
let language: Language | null = null;
const textTables = new Map<Language, Record<string, string>>();

function speak(chosen: Language): void {
  const e = engine!;
  const japanese = chosen === 'ja' ? 1 : 0;
  // Called directly, not by ccall: this may run while the editor waits on
  // the page, when ccall would take it for the waiting call.
  e._velmor_set_page_language(japanese);
  let texts = textTables.get(chosen);
  if (!texts) {
    const pointer = e._velmor_page_texts(japanese);
    texts = JSON.parse(e.UTF8ToString(pointer)) as Record<string, string>;
    e._free(pointer);
    textTables.set(chosen, texts);
  }
  post({ type: 'texts', language: chosen, texts });
}

self.onmessage = (event: MessageEvent<ToWorker>) => {
  const message = event.data;
  switch (message.type) {
    case 'language':
      // At once, even while the editor waits on the page: an open box is said again in it.
      language = message.language;
      if (engine) speak(language);
      return;
    case 'answer':
      answers.get(message.id)?.(message.value);
      answers.delete(message.id);
      return;
    case 'fileAnswer':
      answers.get(message.id)?.(message.given);
      answers.delete(message.id);
      return;
    case 'cancel':
      cancelled = true;
      return;
    default:
      queue.push(message);
      void drain();
  }
};

// The engine's WebAssembly, compiled as it arrives; a file the host does not
// have (or a failed fetch) and one that does not compile are told apart, for
// the page to say which.
function instantiateWasm(
  imports: WebAssembly.Imports,
  receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
): object {
  void (async () => {
    let response: Response;
    try {
      response = await fetch(new URL('velmor-engine.wasm', self.location.href));
    } catch {
      post({ type: 'engineFailed', missing: true });
      return;
    }
    if (!response.ok) {
      post({ type: 'engineFailed', missing: true });
      return;
    }
    // A host that does not send it as application/wasm gets it compiled whole.
    const whole = response.clone();
    try {
      let compiled: WebAssembly.WebAssemblyInstantiatedSource;
      try {
        compiled = await WebAssembly.instantiateStreaming(response, imports);
      } catch (error) {
        if (!(error instanceof TypeError)) throw error;
        compiled = await WebAssembly.instantiate(await whole.arrayBuffer(), imports);
      }
      receive(compiled.instance, compiled.module);
    } catch (error) {
      console.error(`The engine does not run: ${error}`);
      post({ type: 'engineFailed', missing: false });
    }
  })();
  return {};
}

void (async () => {
  const module = await createVelmorEngine({
    locateFile: (file: string) => new URL(file, self.location.href).href,
    instantiateWasm,
  });
  engine = module;
  post({ type: 'ready' });
  // The page's texts before its first screen.
  speak(language ?? 'en');
  module.ccall('velmor_start', null, [], []);
  void drain();
})();
