/*
 * Makes both of the component's fields settable by name from content.
 */
#include "top.h"

namespace tb {

void top::describe(TypeBuilder<top>& t) { t.field("jumpForce", &top::jumpForce).field("OtherTop", &top::OtherTop); }

}  // namespace tb
