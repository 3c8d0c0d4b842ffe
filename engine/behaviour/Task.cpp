/*
 * Drives an action's status: Execute resets the clocks before OnExecute, and Interrupt and
 * EndAction leave Running before calling OnStop, so a nested EndAction inside OnStop returns at
 * once instead of recursing.
 */
#include "engine/behaviour/Task.h"

namespace engine {

void ActionTask::Execute() {
    status_ = TaskStatus::Running;
    elapsed_ = 0;
    delta_ = 0;
    OnExecute();
}

void ActionTask::Update(float deltaSeconds) {
    if (status_ != TaskStatus::Running) return;
    delta_ = deltaSeconds;
    elapsed_ += deltaSeconds;
    OnUpdate();
}

void ActionTask::Interrupt() {
    if (status_ != TaskStatus::Running) return;
    status_ = TaskStatus::Idle;
    OnStop();
}

void ActionTask::EndAction(bool success) {
    if (status_ != TaskStatus::Running) return;
    status_ = success ? TaskStatus::Success : TaskStatus::Failure;
    OnStop();
}

}  // namespace engine
