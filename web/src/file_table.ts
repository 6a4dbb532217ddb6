// The files the user gave the page, as the engine's file layer
// (web/file_layer_web.cpp) sees them: paths "/files/ID/NAME", and open
// files by handle number. Reads take the file's stream into one buffer that
// is handed back and forth, so a scan allocates nothing, whatever the file's
// size: a new buffer for every read would pile up faster than the worker's
// garbage collector frees them. Writes go the way the engine told for the
// file; a failure is answered as one of the engine's FileFailure codes.
import { FileFailure, kFileFailureOfError, SaveWay } from 'velmor-engine-contract';

interface Entry {
  file: File;
  handle?: FileSystemFileHandle;
  // How saves reach the file, as the engine told; none: they are refused.
  saveWay?: SaveWay;
}

// The buffer a stream reads into: the engine asks for less at a time.
const kStreamBuffer = 1 << 20;

// Where a browser's file streams cannot read into a given buffer, reads of
// FileReaderSync go through one window of this size: each costs about the
// same whatever its size up to a few MiB.
const kReadWindow = 8 << 20;

interface OpenFile {
  entryId: number;
  file: File; // as it was when opened
  // The file's stream from `streamAt` on, and the buffer it reads into.
  stream?: ReadableStreamBYOBReader;
  streamAt: number;
  buffer: ArrayBuffer;
  // Without such streams: the last window read, and where in the file it starts.
  window?: Uint8Array;
  windowStart: number;
  writable?: FileSystemWritableFileStream;
  // Without a handle: the bytes written, put into a copy at Sync.
  patches: { offset: number; bytes: Uint8Array<ArrayBuffer> }[];
}

function failureOf(error: unknown): FileFailure {
  const name = error instanceof Error || error instanceof DOMException ? error.name : '';
  return kFileFailureOfError[name] ?? FileFailure.BrowserRefused;
}

// A File is the file as it was when the browser handed it over: a read of
// it fails once the file is no longer that, under whatever name the browser
// gives (Chromium: NotReadableError, and a TypeError from its stream), so a
// read failure the table knows no other meaning for is a changed file.
function readFailureOf(error: unknown): FileFailure {
  const failure = failureOf(error);
  return failure === FileFailure.BrowserRefused ? FileFailure.ChangedSinceOpened : failure;
}

export class FileTable {
  private entries = new Map<number, Entry>();
  private open_ = new Map<number, OpenFile>();
  private nextEntry = 1;
  private nextHandle = 1;
  private reader = new FileReaderSync();

  // A renamed copy saved as a download, for the page to offer.
  constructor(private offerDownload: (blob: Blob, name: string) => void) {}

  add(file: File, handle?: FileSystemFileHandle): string {
    const id = this.nextEntry++;
    this.entries.set(id, { file, handle });
    return `/files/${id}/${file.name}`;
  }

  hasWritableHandle(path: string): boolean {
    return this.entries.get(entryIdOf(path))?.handle !== undefined;
  }

  saveBy(path: string, way: SaveWay): void {
    const entry = this.entries.get(entryIdOf(path));
    if (entry) entry.saveWay = way;
  }

  async open(path: string, patching: boolean): Promise<number> {
    const entryId = entryIdOf(path);
    const entry = this.entries.get(entryId);
    if (!entry) return FileFailure.NotFound;
    let file = entry.file;
    let writable: FileSystemWritableFileStream | undefined;
    if (entry.handle) {
      try {
        // A save takes the writable first, as a native save takes its lock:
        // the file read next, and checked by the engine before anything is
        // written, is then the one the writable was made from.
        if (patching && entry.saveWay === SaveWay.InPlace) {
          writable = await entry.handle.createWritable({ keepExistingData: true });
        }
        // The file as it is now, so a save sees what changed since it was read.
        file = await entry.handle.getFile();
      } catch (error) {
        if (writable) void writable.abort().catch(() => undefined);
        return failureOf(error);
      }
      if (!patching) entry.file = file;
    } else if (patching) {
      // Some browsers (Firefox) read a File from the disk as it is now but
      // keep its size as it was: a copy made from it would lose what was
      // added to the file, or pad what was cut. The whole file must still
      // read as its size.
      const failure = await readsAsItsSize(file);
      if (failure !== 0) return failure;
    }
    const handle = this.nextHandle++;
    this.open_.set(handle, {
      entryId,
      file,
      streamAt: 0,
      buffer: new ArrayBuffer(0),
      windowStart: 0,
      writable,
      patches: [],
    });
    return handle;
  }

  close(handle: number): void {
    const open = this.open_.get(handle);
    this.open_.delete(handle);
    if (open) dropStream(open);
    // A write that was never synced is dropped: the file keeps its bytes.
    if (open?.writable) void open.writable.abort().catch(() => undefined);
  }

  size(handle: number): number {
    return this.open_.get(handle)?.file.size ?? 0;
  }

  // In nanoseconds, as the engine keeps a file's time.
  modified(handle: number): number {
    return (this.open_.get(handle)?.file.lastModified ?? 0) * 1e6;
  }

  fileId(handle: number): number {
    return this.open_.get(handle)?.entryId ?? 0;
  }

  async read(handle: number, heap: () => Uint8Array, into: number, size: number, offset: number): Promise<number> {
    const open = this.open_.get(handle);
    if (!open) return FileFailure.BrowserRefused;
    const end = Math.min(offset + size, open.file.size);
    if (offset >= end) return 0;
    if (byobStreams) return readStream(open, heap, into, offset, end);
    try {
      const inWindow = (at: number) =>
        open.window !== undefined && at >= open.windowStart && at < open.windowStart + open.window.length;
      if (!inWindow(offset) || !inWindow(end - 1)) {
        // A read bigger than the window goes straight through.
        if (end - offset > kReadWindow) {
          const bytes = new Uint8Array(this.reader.readAsArrayBuffer(open.file.slice(offset, end)));
          heap().set(bytes, into);
          return bytes.length;
        }
        open.window = new Uint8Array(this.reader.readAsArrayBuffer(open.file.slice(offset, offset + kReadWindow)));
        open.windowStart = offset;
      }
      const from = offset - open.windowStart;
      heap().set(open.window!.subarray(from, from + (end - offset)), into);
      return end - offset;
    } catch (error) {
      return readFailureOf(error);
    }
  }

  async write(handle: number, bytes: Uint8Array<ArrayBuffer>, offset: number): Promise<number> {
    const open = this.open_.get(handle);
    const entry = open && this.entries.get(open.entryId);
    if (!open || !entry) return FileFailure.BrowserRefused;
    if (entry.saveWay === SaveWay.AsDownload) {
      open.patches.push({ offset, bytes });
      return bytes.length;
    }
    // In place only through the writable the save's open took before it read
    // the file it checks: an open for reading, or of a file not told to be
    // written in place, has none.
    if (!open.writable) return FileFailure.AccessDenied;
    try {
      // The rest of the file stays as it is: one write at the record's place.
      await open.writable.write({ type: 'write', position: offset, data: bytes });
      return bytes.length;
    } catch (error) {
      return failureOf(error);
    }
  }

  async sync(handle: number): Promise<number> {
    const open = this.open_.get(handle);
    const entry = open && this.entries.get(open.entryId);
    if (!open || !entry) return FileFailure.BrowserRefused;
    if (open.writable) {
      const writable = open.writable;
      open.writable = undefined;
      try {
        await writable.close();
        open.file = await entry.handle!.getFile();
        entry.file = open.file;
      } catch (error) {
        return failureOf(error);
      }
      return 0;
    }
    if (open.patches.length > 0) {
      const copy = patchedCopy(open.file, open.patches);
      open.patches = [];
      open.file = copy;
      entry.file = copy;
      this.offerDownload(copy, copy.name);
    }
    return 0;
  }
}

// The table entry a path "/files/ID/NAME" names; 0, no entry, for any other path.
function entryIdOf(path: string): number {
  const match = /^\/files\/(\d+)\//.exec(path);
  return match ? Number(match[1]) : 0;
}

// Whether this browser's file streams read into a buffer they are given.
const byobStreams = (() => {
  try {
    void new Blob([]).stream().getReader({ mode: 'byob' }).cancel();
    return true;
  } catch {
    return false;
  }
})();

function dropStream(open: OpenFile): void {
  void open.stream?.cancel().catch(() => undefined);
  open.stream = undefined;
}

// Bytes [offset, end) of the file into the heap at `into`, from its stream,
// which a read elsewhere than where the last one ended starts again there.
async function readStream(open: OpenFile, heap: () => Uint8Array, into: number, offset: number, end: number): Promise<number> {
  try {
    if (!open.stream || open.streamAt !== offset) {
      dropStream(open);
      open.stream = open.file.slice(offset).stream().getReader({ mode: 'byob' });
      open.streamAt = offset;
    }
    if (open.buffer.byteLength === 0) open.buffer = new ArrayBuffer(kStreamBuffer);
    let got = 0;
    while (offset + got < end) {
      const want = Math.min(end - offset - got, open.buffer.byteLength);
      const { done, value } = await open.stream.read(new Uint8Array(open.buffer, 0, want));
      // The buffer comes back in the view (it was handed to the stream).
      if (value) open.buffer = value.buffer;
      if (done || !value) break;
      heap().set(value, into + got);
      got += value.length;
      open.streamAt += value.length;
    }
    return got;
  } catch (error) {
    dropStream(open);
    open.buffer = new ArrayBuffer(0);
    return readFailureOf(error);
  }
}

// 0 when the whole of `file` reads, and as many bytes as its size; else the
// failure to answer: a file that reads otherwise has changed. The stream's
// own chunks, not a buffer of ours: a BYOB read of a whole big file stalls in
// Chromium's workers (at about 2.8 GiB of 4 here), where its chunks do not.
async function readsAsItsSize(file: File): Promise<number> {
  let count = 0;
  try {
    const reader = file.stream().getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      count += value.length;
    }
  } catch (error) {
    return readFailureOf(error);
  }
  return count === file.size ? 0 : FileFailure.ChangedSinceOpened;
}

// The file with the patches put in: slices of the original around them, so
// nothing of the rest is copied.
export function patchedCopy(file: File, patches: { offset: number; bytes: Uint8Array<ArrayBuffer> }[]): File {
  const sorted = [...patches].sort((a, b) => a.offset - b.offset);
  const parts: BlobPart[] = [];
  let at = 0;
  for (const patch of sorted) {
    if (patch.offset > at) parts.push(file.slice(at, patch.offset));
    parts.push(patch.bytes.slice(Math.max(0, at - patch.offset)));
    at = Math.max(at, patch.offset + patch.bytes.length);
  }
  if (at < file.size) parts.push(file.slice(at));
  return new File(parts, file.name, { type: file.type, lastModified: Date.now() });
}
