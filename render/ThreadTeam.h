// Runs work(0) .. work(count - 1) at once: work(0) on the calling thread, the others on threads
// of their own, and returns when all are done. An index whose thread cannot be started runs on
// the calling thread afterwards, so every index runs exactly once whatever the system allows.
#ifndef NIMBOLUX_RENDER_THREADTEAM_H
#define NIMBOLUX_RENDER_THREADTEAM_H

#include <functional>

namespace render {

void RunOnThreads(int count, const std::function<void(int index)>& work);

}  // namespace render

#endif
