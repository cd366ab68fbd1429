// Saved progress in the browser. The store's file lives in memory under a
// folder the page mirrors to IndexedDB: the page loads the mirror before the
// game starts, and every commit of the store asks for a copy back, as does
// the page when it is hidden or closed.
#pragma once

namespace platform::web {

// After a commit: copy the store's folder to IndexedDB soon (requests that
// arrive while a copy runs are joined into one more copy after it).
void persistSoon();

}  // namespace platform::web
