// The windows' message boxes and open progress as in-page dialogs: the same
// texts and captions, translated by their English text.
import type { Box } from './protocol';
import { tr } from './texts';

type Button = { label: string; value: number };

function buttonsOf(box: Box): { buttons: Button[]; focused: number; dismissed: number } {
  switch (box.kind) {
    case 'tell':
      return { buttons: [{ label: 'OK', value: 0 }], focused: 0, dismissed: 0 };
    case 'saveChanges':
      return {
        buttons: [
          { label: 'Yes', value: 0 },
          { label: 'No', value: 1 },
          { label: 'Cancel', value: 2 },
        ],
        focused: 0,
        dismissed: 2,
      };
    case 'changedFile':
      // The editor names the answers; Cancel is the default, and closing the box answers Cancel.
      return {
        buttons: box.answers.map((label, value) => ({ label, value })),
        focused: box.answers.length - 1,
        dismissed: box.answers.length - 1,
      };
  }
}

export function boxText(box: Box): string {
  return tr(box.text).replace('%1', String(box.number));
}

export function boxCaption(box: Box, programTitle: string): string {
  return box.programTitle ? programTitle : tr(box.caption);
}

// Shows the box and resolves with the button chosen; Escape is the box's own dismissal.
export function showBox(box: Box, programTitle: string): Promise<number> {
  const dialog = document.getElementById('message') as HTMLDialogElement;
  const caption = document.getElementById('message-caption')!;
  const text = document.getElementById('message-text')!;
  const row = document.getElementById('message-buttons')!;
  const { buttons, focused, dismissed } = buttonsOf(box);
  caption.textContent = boxCaption(box, programTitle);
  text.textContent = boxText(box);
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
      element.textContent = tr(button.label);
      element.addEventListener('click', () => finish(button.value));
      row.append(element);
      return element;
    });
    dialog.showModal();
    elements[focused].focus();
  });
}

let progressShown = false;

export function showProgress(file: string, done: number, size: number, onCancel: () => void): void {
  const dialog = document.getElementById('progress') as HTMLDialogElement;
  const label = document.getElementById('progress-text')!;
  const bar = document.getElementById('progress-bar') as HTMLProgressElement;
  label.textContent = tr('Opening %1…').replace('%1', file);
  bar.max = size;
  bar.value = done;
  if (!progressShown) {
    progressShown = true;
    const cancel = document.getElementById('progress-cancel') as HTMLButtonElement;
    cancel.textContent = tr('Cancel');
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
