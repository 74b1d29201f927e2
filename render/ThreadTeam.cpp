/*
 * Starts a thread for each index from 1 up, runs index 0 here, joins, then runs the indices left
 * over.
 */
#include "render/ThreadTeam.h"

#include <system_error>
#include <thread>
#include <vector>

namespace render {

void RunOnThreads(int count, const std::function<void(int index)>& work) {
    std::vector<std::thread> team;
    std::vector<int> leftOver;
    team.reserve(count > 1 ? static_cast<std::size_t>(count - 1) : 0);
    // Reserved up front so that push_back in the handler cannot throw while started threads are
    // still unjoined.
    leftOver.reserve(team.capacity());
    for (int index = 1; index < count; ++index) {
        try {
            team.emplace_back(work, index);
        } catch (const std::system_error&) {
            leftOver.push_back(index);
        }
    }
    if (count > 0) work(0);
    for (std::thread& thread : team) thread.join();
    for (int index : leftOver) work(index);
}

}  // namespace render
