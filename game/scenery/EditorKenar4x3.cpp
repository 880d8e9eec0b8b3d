/*
 * Looks up one child at start and stores the reference.
 */
#include "EditorKenar4x3.h"

namespace tb {

void EditorKenar4x3::onStart() { exitMenu = transform().find("ExitMenu"); }

}  // namespace tb
