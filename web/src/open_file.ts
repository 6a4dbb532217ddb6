// Where the page gets a file from: the browser's open picker (with a handle
// to write back through, where the browser has one), a file input, a drop or
// a paste.
import type { GivenFile } from './protocol';

type PickerWindow = Window & {
  showOpenFilePicker?: (options: object) => Promise<FileSystemFileHandle[]>;
};

import { tr } from './texts';

// The open dialog's choices from the editor, their labels by text code; "*"
// is the browser's own "All files".
let pickerTypes: { description: string; accept: Record<string, string[]> }[] = [];

export function setOpenFilters(filters: { label: string; patterns: string[] }[]): void {
  pickerTypes = filters
    .map((filter) => ({
      description: tr(filter.label),
      accept: { 'application/octet-stream': filter.patterns.filter((p) => p !== '*').map((p) => p.replace(/^\*/, '')) },
    }))
    .filter((type) => type.accept['application/octet-stream'].length > 0);
}

let asking = false;

// Whether the file input is answering the open dialog's question just now;
// otherwise a file put into it is opened as if dropped.
export function askingThroughInput(): boolean {
  return asking;
}

export async function pickFile(input: HTMLInputElement): Promise<GivenFile | null> {
  const picker = (window as PickerWindow).showOpenFilePicker;
  if (picker) {
    try {
      const [handle] = await picker.call(window, { types: pickerTypes, excludeAcceptAllOption: false, multiple: false });
      return { file: await handle.getFile(), handle };
    } catch (error) {
      if (error instanceof DOMException && error.name === 'AbortError') return null;
      throw error;
    }
  }
  asking = true;
  return new Promise((resolve) => {
    const done = (given: GivenFile | null) => {
      input.onchange = null;
      input.oncancel = null;
      input.value = '';
      // The input's other listeners see this change as the answer too.
      setTimeout(() => {
        asking = false;
      }, 0);
      resolve(given);
    };
    input.onchange = () => {
      const file = input.files?.[0];
      done(file ? { file } : null);
    };
    input.oncancel = () => done(null);
    input.click();
  });
}

// The files of a drop, in order, each with its handle where the browser gives one.
export async function droppedFiles(transfer: DataTransfer): Promise<GivenFile[]> {
  // Both must be asked for before the drop event is over.
  const asked = [...transfer.items]
    .filter((item) => item.kind === 'file')
    .map((item) => {
      const withHandle = item as DataTransferItem & { getAsFileSystemHandle?: () => Promise<FileSystemHandle | null> };
      return { file: item.getAsFile(), pending: withHandle.getAsFileSystemHandle?.() };
    });
  const given: GivenFile[] = [];
  for (const { file, pending } of asked) {
    if (!file) continue;
    let handle: FileSystemHandle | null | undefined;
    try {
      handle = pending ? await pending : null;
    } catch {
      // No handle: the file is still read, and a save offers a download.
    }
    given.push(handle?.kind === 'file' ? { file, handle: handle as FileSystemFileHandle } : { file });
  }
  return given;
}
