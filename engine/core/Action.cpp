/*
 * Binds actions to their node and turns summed frame steps into progress, ending at exactly 1.
 */
#include "engine/core/Action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target)
{
    target_ = target;
}

void IntervalAction::start(Node* target)
{
    Action::start(target);
    elapsed_ = 0;
    done_ = false;
}

double IntervalAction::step(double dt)
{
    if (done_) {
        return dt;
    }
    elapsed_ += dt;
    if (elapsed_ + kTimeEpsilon >= duration_) {
        update(1.0);
        done_ = true;
        // With duration 1, 0.75 elapsed and dt 0.5, this returns 0.25.
        return std::max(0.0, elapsed_ - duration_);
    }
    update(duration_ > 0 ? elapsed_ / duration_ : 1.0);
    return 0;
}

} // namespace engine
