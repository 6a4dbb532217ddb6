// The windows' message boxes and open progress as in-page dialogs, worded by
// the engine in the page's language.
import type { Box } from './protocol';
import { plain } from './texts';

type Button = { label: string; value: number };

// Which button has the focus, and which answer closing the box gives: the
// first and the last (Cancel) where there is a choice.
function buttonsOf(box: Box): { buttons: Button[]; focused: number; dismissed: number } {
  const buttons = box.answers.map((label, value) => ({ label: plain(label), value }));
  const last = buttons.length - 1;
  switch (box.kind) {
    case 'tell':
      return { buttons, focused: 0, dismissed: 0 };
    case 'saveChanges':
      return { buttons, focused: 0, dismissed: last };
    case 'changedFile':
      return { buttons, focused: last, dismissed: last };
  }
}

// Shows the box and resolves with the button chosen; Escape is the box's own dismissal.
export function showBox(box: Box): Promise<number> {
  const dialog = document.getElementById('message') as HTMLDialogElement;
  const caption = document.getElementById('message-caption')!;
  const text = document.getElementById('message-text')!;
  const row = document.getElementById('message-buttons')!;
  const { buttons, focused, dismissed } = buttonsOf(box);
  caption.textContent = box.caption;
  text.textContent = box.text;
  dialog.dataset.icon = box.icon;
  dialog.setAttribute('role', box.kind === 'tell' ? (box.icon === 'information' ? 'dialog' : 'alertdialog') : 'alertdialog');
  row.replaceChildren();
  return new Promise((resolve) => {
    const finish = (value: number) => {
      dialog.removeEventListener('cancel', onCancel);
      dialog.close();
      resolve(value);
    };
    const onCancel = (event: Event) => {
      event.preventDefault();
      finish(dismissed);
    };
    dialog.addEventListener('cancel', onCancel);
    const elements = buttons.map((button) => {
      const element = document.createElement('button');
      element.type = 'button';
      element.textContent = button.label;
      element.addEventListener('click', () => finish(button.value));
      row.append(element);
      return element;
    });
    dialog.showModal();
    elements[focused].focus();
  });
}

// The open box said again, in another language; its focus stays.
export function rewordBox(box: Box): void {
  const dialog = document.getElementById('message') as HTMLDialogElement;
  if (!dialog.open) return;
  document.getElementById('message-caption')!.textContent = box.caption;
  document.getElementById('message-text')!.textContent = box.text;
  const { buttons } = buttonsOf(box);
  document.querySelectorAll('#message-buttons button').forEach((element, index) => {
    if (buttons[index]) element.textContent = buttons[index].label;
  });
}

let progressShown = false;

export function showProgress(text: string, cancelText: string, done: number, size: number, onCancel: () => void): void {
  const dialog = document.getElementById('progress') as HTMLDialogElement;
  const label = document.getElementById('progress-text')!;
  const bar = document.getElementById('progress-bar') as HTMLProgressElement;
  const cancel = document.getElementById('progress-cancel') as HTMLButtonElement;
  label.textContent = text;
  cancel.textContent = plain(cancelText);
  bar.max = size;
  bar.value = done;
  if (!progressShown) {
    progressShown = true;
    cancel.onclick = onCancel;
    dialog.oncancel = (event) => {
      event.preventDefault();
      onCancel();
    };
    dialog.showModal();
    cancel.focus();
  }
}

export function endProgress(): void {
  if (!progressShown) return;
  progressShown = false;
  (document.getElementById('progress') as HTMLDialogElement).close();
}
