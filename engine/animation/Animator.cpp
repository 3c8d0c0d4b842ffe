#include "engine/animation/Animator.h"

namespace engine {

void Animator::Play(std::string_view clipName, double time) {
    // Assigning the same name again keeps the string's storage: a track that writes every frame does not
    // allocate.
    if (clip != clipName) clip.assign(clipName);
    localTime = time;
}

void Animator::Clear() {
    clip.clear();
    localTime = 0;
}

}  // namespace engine
