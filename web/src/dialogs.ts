// The windows' message boxes and open progress as in-page dialogs, worded by
// the engine in the page's language.
import type { Box } from './protocol';
import { plain } from './texts';

// The box's buttons, each answering with its place.
function buttonsOf(box: Box): { label: string; value: number }[] {
  return box.answers.map((label, value) => ({ label: plain(label), value }));
}

function sayText(box: Box): void {
  document.getElementById('message-caption')!.textContent = box.caption;
  document.getElementById('message-text')!.textContent = box.text;
  const detail = document.getElementById('message-detail')!;
  detail.textContent = box.detail;
  detail.hidden = box.detail === '';
}

// Shows the box and resolves with the place of the button chosen; Escape
// answers with the box's Escape answer.
export function showBox(box: Box): Promise<number> {
  const dialog = document.getElementById('message') as HTMLDialogElement;
  const row = document.getElementById('message-buttons')!;
  const buttons = buttonsOf(box);
  sayText(box);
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
      finish(box.dismissed);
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
    elements[box.focused].focus();
  });
}

// The open box said again, in another language; its focus stays.
export function rewordBox(box: Box): void {
  const dialog = document.getElementById('message') as HTMLDialogElement;
  if (!dialog.open) return;
  sayText(box);
  const buttons = buttonsOf(box);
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
