// A process-wide multicast event: the raising class holds one as a static
// member, the active scene controller subscribes while it is active.
//
//   static platform::Event<int> SelectSt01_04;      // in the room class
//   token = Stage01_04::SelectSt01_04.add([this](int id) { ... });
//   Stage01_04::SelectSt01_04(3);                   // raise
//   Stage01_04::SelectSt01_04.remove(token);
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    int add(Handler h) {
        handlers_.emplace_back(++lastToken_, std::move(h));
        return lastToken_;
    }
    void remove(int token) {
        std::erase_if(handlers_, [token](const auto& e) { return e.first == token; });
    }
    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }

    // Handlers added or removed while raising take effect from the next raise.
    void operator()(Args... args) const {
        auto snapshot = handlers_;
        for (auto& [token, h] : snapshot) h(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};

}  // namespace platform
