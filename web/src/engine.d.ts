// The engine emscripten builds (web/CMakeLists.txt).
declare module 'velmor-engine' {
  const createVelmorEngine: (options: { locateFile: (file: string) => string }) => Promise<unknown>;
  export default createVelmorEngine;
}
