// The engine emscripten builds (web/CMakeLists.txt); its functions are those
// of the engine's contract (web/engine_contract.h).
declare module 'velmor-engine' {
  import type { Engine } from 'velmor-engine-contract';
  const createVelmorEngine: (options: {
    locateFile: (file: string) => string;
    // Instantiates the engine's WebAssembly with `imports` and hands it to `receive`.
    instantiateWasm?: (
      imports: WebAssembly.Imports,
      receive: (instance: WebAssembly.Instance, module: WebAssembly.Module) => void,
    ) => object;
  }) => Promise<Engine>;
  export default createVelmorEngine;
}
