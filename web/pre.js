// Saved progress: the folder SDL gives the game for its data (/libsdl/...)
// is mirrored to IndexedDB. The mirror is read back before the game starts;
// the game asks for a copy after each commit of its store, and the page
// makes one whenever it is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/libsdl');
  FS.mount(IDBFS, {}, '/libsdl');
  addRunDependency('quorrin-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('quorrin: saved progress could not be read: ' + err);
    removeRunDependency('quorrin-saves');
  });
});

(function () {
  var copying = false, again = false;
  Module.quorrinSaves = { copies: 0, pending: false };
  Module.quorrinPersist = function () {
    Module.quorrinSaves.pending = true;
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (err) {
      copying = false;
      if (err) console.warn('quorrin: progress could not be saved: ' + err);
      else Module.quorrinSaves.copies++;
      if (again) { again = false; Module.quorrinPersist(); }
      else Module.quorrinSaves.pending = false;
    });
  };
  var hidden = function () { if (Module.quorrinStartedAt) Module.quorrinPersist(); };
  // A hidden page is as an app sent to the background: saved, and silent.
  var audio = function () { return Module.SDL2 && Module.SDL2.audioContext; };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      hidden();
      if (audio()) audio().suspend();
    } else if (audio()) {
      audio().resume();
    }
  });
  window.addEventListener('pagehide', hidden);
})();
