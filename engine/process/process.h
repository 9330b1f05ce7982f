#pragma once

// What the app sets up once for the whole of engine/, and what puts it back.

namespace engine {

class TypeRegistry;

// Every component type of engine/'s rooms, through each room's RegisterTypes.
void RegisterTypes(TypeRegistry& registry);

// Every process-wide facility of engine/ back as at process start: the services dropped, the
// platform reset (ResetPlatform), audio and render settings back to their defaults. The
// random source is seeded by each new Engine. Nothing on disk is touched.
void ResetProcessState();

}  // namespace engine
