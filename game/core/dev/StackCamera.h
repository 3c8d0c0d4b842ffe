#pragma once
// Two scene components that carry no behaviour: scenes place them as markers (a stacked camera, the
// permission prompt's holder on one platform), and nothing reads them.
#include "engine/core/Behaviour.h"

namespace orvo {

class StackCamera : public engine::Cloneable<StackCamera, engine::Behaviour> {};
class IOSlimitsOfAuthorityTools : public engine::Cloneable<IOSlimitsOfAuthorityTools, engine::Behaviour> {};

}  // namespace orvo
