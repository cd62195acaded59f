#pragma once
// The record types of the content format itself (see assets/README.md).

namespace Engine {

class RecordRegistry;

// Adds "SpriteList".
void RegisterContentRecords(RecordRegistry& records);

}  // namespace Engine
