#pragma once
// Shared pieces of the tween tests: a runner driven directly and a small owner with values to animate.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine::testing {

// What a tween animates: counts its setter calls so that tests can see a dropped tween stay silent.
struct Box : HandleTarget {
    float value = 0.0f;
    Vec3 position;
    Color color;
    int sets = 0;
};

class TweenTest : public ::testing::Test {
protected:
    // A linear float tween of box.value.
    Tween Float(Box& box, float end, float duration) {
        return runner.To(Handle<HandleTarget>(&box), [&box] { return box.value; },
                         [&box](float v) {
                             box.value = v;
                             ++box.sets;
                         },
                         end, duration)
            .SetEase(Ease::Linear);
    }
    void Step(float seconds, UpdateType type = UpdateType::GameTime) { runner.Update(type, seconds); }

    TweenRunner runner;
    Box box;
    std::vector<std::string> events;
};

}  // namespace engine::testing
