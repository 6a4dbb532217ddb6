// The engine emscripten builds (web/CMakeLists.txt); its functions are those
// of the engine's contract (web/engine_contract.h).
declare module 'velmor-engine' {
  import type { Engine } from 'velmor-engine-contract';
  const createVelmorEngine: (options: { locateFile: (file: string) => string }) => Promise<Engine>;
  export default createVelmorEngine;
}
