// The page's side of the game, run inside the game's module before it starts: the saves
// kept in the browser's own storage across visits, and the page lifecycle that SDL does
// not report.
(function () {
  // The game's default data folder: the preference store lives here.
  var saves = '/home/web_user/.local/share/longveil';
  Module.preRun = [].concat(Module.preRun || []);
  Module.preRun.push(function () {
    FS.mkdirTree(saves);
    FS.mount(IDBFS, {}, saves);
    // What an earlier visit stored is read back while the game draws its first frame; the
    // game opens its store once it is there (lvSavesRead). A game given options (a test or
    // a development run, which may open the store at once, with no start screen before it)
    // starts only after it.
    var startAfter = (Module.arguments || []).length > 0;
    if (startAfter) addRunDependency('saves');
    FS.syncfs(true, function (error) {
      if (error) console.warn('saves: cannot read them back (' + error + '); starting afresh');
      Module.lvSavesRead = true;
      if (startAfter) removeRunDependency('saves');
    });
  });

  // Writes the files changed since the last call to the browser's storage; calls that come
  // while one is writing are folded into one more write after it. Before the read-back there
  // is nothing of this visit's to write, and a write would replace what is stored.
  var writing = false, again = false;
  Module.lvSaveSync = function () {
    if (!Module.lvSavesRead) return;
    if (writing) { again = true; return; }
    writing = true;
    FS.syncfs(false, function (error) {
      writing = false;
      if (error) console.warn('saves: cannot store them (' + error + ')');
      if (again) { again = false; Module.lvSaveSync(); return; }
      if (Module.onSaved) Module.onSaved();
    });
  };

  // A page being left may never be shown again: store what is there now.
  addEventListener('pagehide', function () {
    if (Module.calledRun && Module._lv_page_hidden) Module._lv_page_hidden();
  });
})();
