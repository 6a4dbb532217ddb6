// Offline use, and the page's new versions: the service worker keeps the
// site; when it has installed a new version while this page runs, the page
// says so with a button to reload. The reload goes through the editor's
// question about unsaved edits (EngineEvent.LeavePage), and only happens
// once the editor lets the page go: nothing is reloaded under unsaved edits.
const notice = document.getElementById('update')!;
const reloadButton = document.getElementById('update-reload')!;

let registration: ServiceWorkerRegistration | null = null;

export async function keepOffline(askToLeave: () => void): Promise<void> {
  if (!('serviceWorker' in navigator)) return;
  reloadButton.addEventListener('click', askToLeave);
  try {
    registration = await navigator.serviceWorker.register('sw.js');
  } catch (error) {
    console.warn('No offline copy:', error);
    return;
  }
  const found = registration;
  // Installed and waiting while an older version runs this page.
  const offer = () => {
    if (found.waiting && navigator.serviceWorker.controller) notice.hidden = false;
  };
  offer();
  found.addEventListener('updatefound', () => {
    const installing = found.installing;
    installing?.addEventListener('statechange', () => {
      if (installing.state === 'installed') offer();
    });
  });
  // A page left open for days (on a phone) looks for a new version when it is shown again.
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'visible') found.update().catch(() => undefined);
  });
}

// The editor let the page go: the new version takes over, and the page reloads into it.
export function reloadIntoNewVersion(): void {
  const waiting = registration?.waiting;
  if (!waiting) {
    location.reload();
    return;
  }
  navigator.serviceWorker.addEventListener('controllerchange', () => location.reload(), { once: true });
  waiting.postMessage('activate');
}
