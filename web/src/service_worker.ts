// Keeps every file of the page, so it opens offline after the first visit,
// and takes files shared to the page by the system's share sheet.
declare const self: ServiceWorkerGlobalScope;
// Filled in by build.mjs: the site's files and a name that changes with them.
declare const VELMOR_ASSETS: string[];
// The site's PNG icons, kept once the browser has fetched them.
declare const VELMOR_ICONS: string[];
declare const VELMOR_CACHE: string;
// The page's Content-Security-Policy, from its <meta>.
declare const VELMOR_POLICY: string;

export const kSharedCache = 'velmor-shared';

// A new version waits, installed, until the page that runs the old one lets
// it take over (update_notice.ts); with no version before, it takes the
// page at once.
self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(VELMOR_CACHE);
      // Asked of the host again, not taken from the browser's cache, which
      // may still hold the files of the version before.
      await cache.addAll(VELMOR_ASSETS.map((asset) => new Request(asset, { cache: 'no-cache' })));
    })(),
  );
});

self.addEventListener('message', (event) => {
  if (event.data === 'activate') void self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name !== VELMOR_CACHE && name !== kSharedCache) await caches.delete(name);
      }
      await self.clients.claim();
    })(),
  );
});

// Shared files wait in their own cache for the page, in their order: it
// opens the first and lists the others.
async function takeShared(request: Request): Promise<Response> {
  const form = await request.formData();
  const cache = await caches.open(kSharedCache);
  for (const key of await cache.keys()) await cache.delete(key);
  let place = 0;
  for (const file of form.getAll('file')) {
    if (!(file instanceof File)) continue;
    await cache.put(
      `shared-file/${place++}`,
      new Response(file, { headers: { 'content-type': file.type, 'x-file-name': encodeURIComponent(file.name) } }),
    );
  }
  return Response.redirect('./?shared', 303);
}

// The page's policy on every file of the site: the worker's script gets none
// from the <meta>, and a plain static server sends none.
function withPolicy(response: Response): Response {
  if (response.type !== 'basic' && response.type !== 'default') return response;
  const headers = new Headers(response.headers);
  headers.set('Content-Security-Policy', VELMOR_POLICY);
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.method === 'POST' && url.pathname.endsWith('/share')) {
    event.respondWith(takeShared(request));
    return;
  }
  if (request.method !== 'GET') return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(VELMOR_CACHE);
      // The page's address with its query ("?shared") is the page itself,
      // and so is any address of the site a user goes to (index.html, or a
      // link with something after it): the page is the site's one page.
      const cached =
        (await cache.match(request, { ignoreSearch: url.pathname.endsWith('/') })) ??
        (request.mode === 'navigate' ? await cache.match('./') : undefined);
      if (cached) return withPolicy(cached);
      const response = await fetch(request);
      if (response.ok && VELMOR_ICONS.some((icon) => new URL(icon, self.location.href).href === url.href)) {
        await cache.put(request, response.clone());
      }
      return withPolicy(response);
    })(),
  );
});
