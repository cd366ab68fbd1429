#include "platform/web/web_storage.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

namespace platform::web {

void persistSoon() {
    // Module.quorrinPersist is defined by the page (web/pre.js).
    EM_ASM({
        if (Module.quorrinPersist) Module.quorrinPersist();
    });
}

}  // namespace platform::web
#endif
