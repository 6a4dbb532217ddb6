// The further files of a drop, a paste or a share, listed on the page as the
// editor hands them on (a window would open each in a new copy of itself):
// each is a click or a tap away, and opening one goes through the editor as
// a drop does, unsaved edits asked about first.
import type { GivenFile } from './protocol';

const section = document.getElementById('further-files')!;
const list = document.getElementById('further-list')!;

// The files given last at once, in their order.
let given: GivenFile[] = [];

// New files given at once: the list starts again.
export function filesGiven(files: GivenFile[]): void {
  given = files;
  list.replaceChildren();
  section.hidden = true;
}

// The file at `index` of those given last, as the engine's `path`, is listed;
// `open` is called with them when it is chosen.
export function listFurther(path: string, index: number, open: (path: string, file: GivenFile) => void): void {
  const file = given[index];
  if (!file) return;
  const entry = document.createElement('li');
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = file.file.name;
  button.addEventListener('click', () => open(path, file));
  entry.append(button);
  list.append(entry);
  section.hidden = false;
}
