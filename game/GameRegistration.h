#pragma once

namespace tb {

// Registers every component type of the game with the engine's registry (call once at start-up).
void registerGameComponents();

void registerLevelFlowComponents();
void registerThrowingComponents();
void registerMenuComponents();
void registerAdsComponents();

}  // namespace tb
