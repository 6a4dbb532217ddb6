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

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(VELMOR_CACHE);
      // Asked of the host again, not taken from the browser's cache, which
      // may still hold the files of the version before.
      await cache.addAll(VELMOR_ASSETS.map((asset) => new Request(asset, { cache: 'no-cache' })));
      await self.skipWaiting();
    })(),
  );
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

// A shared file waits in its own cache for the page, which opens it.
async function takeShared(request: Request): Promise<Response> {
  const form = await request.formData();
  const file = form.get('file');
  if (file instanceof File) {
    const cache = await caches.open(kSharedCache);
    await cache.put(
      'shared-file',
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
      // The page's address with its query ("?shared") is the page itself.
      const cached = await cache.match(request, { ignoreSearch: url.pathname.endsWith('/') });
      if (cached) return withPolicy(cached);
      const response = await fetch(request);
      if (response.ok && VELMOR_ICONS.some((icon) => new URL(icon, self.location.href).href === url.href)) {
        await cache.put(request, response.clone());
      }
      return withPolicy(response);
    })(),
  );
});
