/*
 * Forwards what game logic asks for to the one running engine, passing the behaviour along for
 * timed calls and routines, so that state lives in the engine and a call made with none running
 * throws MissingRef.
 */
#include "Behaviour.h"

#include "Engine.h"

namespace tb {

Engine& Behaviour::engine() const { return Engine::current(); }
Ref<SceneObject> Behaviour::find(std::string_view name) const { return engine().find(name); }
Ref<SceneObject> Behaviour::findWithTag(std::string_view tag) const { return engine().findWithTag(tag); }
void Behaviour::destroy(SceneObject& o) const { engine().destroy(o); }

void Behaviour::invoke(std::string_view method, float delay) { engine().invoke(*this, method, delay, 0, false); }
// The first call comes after delay, the next ones a period apart: delay 2 and period 0.5 give 2,
// 2.5, 3.
void Behaviour::invokeRepeating(std::string_view method, float delay, float period) {
    engine().invoke(*this, method, delay, period, true);
}
void Behaviour::cancelInvoke(std::string_view method) { engine().cancelInvoke(*this, method); }
void Behaviour::cancelInvoke() { engine().cancelInvoke(*this, std::nullopt); }
bool Behaviour::isInvoking(std::string_view method) const { return engine().isInvoking(*this, method); }
void Behaviour::startRoutine(Routine r) { engine().startRoutine(*this, std::move(r)); }
void Behaviour::stopRoutines() { engine().stopRoutines(*this); }

}  // namespace tb
