// What the WebAssembly build of platform/os asks of JavaScript (web/*.cpp call these): the page's storage
// behind the data folder, the page's process number, links opened in a new tab, the program's folder.
// Under node (the unit tests, edgefall-node.js) the program reads the machine's own files (NODERAWFS),
// its process is node's, and there is no page: each function says what it does there.
mergeInto(LibraryManager.library, {
  // The data folder of a page lives in memory (Emscripten's MEMFS) under `root`, mirrored into the page's
  // IndexedDB (Emscripten's IDBFS): restored from it before main runs, and copied into it after every
  // flush to the device (web/DeviceFlush.cpp). A copy is one IndexedDB transaction, so a tab closed
  // during one keeps the previous copy whole; copies run one at a time, and one asked for while another
  // runs follows it.
  $EdgefallStorage__deps: ['$FS', '$IDBFS'],
  $EdgefallStorage__postset: 'EdgefallStorage.restoreBeforeMain();',
  $EdgefallStorage: {
    root: '/persistent',
    restored: false,  // the page's copy was read: the folder may be used, and copied back
    copying: false,
    copyAgain: false,
    inPage: function() {
      return typeof window == 'object' && typeof indexedDB == 'object';
    },
    restoreBeforeMain: function() {
      if (!EdgefallStorage.inPage()) return;
      addOnPreRun(function() {
        FS.mkdirTree(EdgefallStorage.root);
        FS.mount(IDBFS, {}, EdgefallStorage.root);
        addRunDependency('edgefall-storage');
        FS.syncfs(true, function(error) {
          if (error) {
            // Without the page's copy the game keeps its progress in memory, and never overwrites a
            // copy it could not read.
            err('edgefall: the browser\'s storage cannot be read (' + error + '): progress is kept for this visit only');
          } else {
            EdgefallStorage.restored = true;
          }
          removeRunDependency('edgefall-storage');
        });
      });
    },
    copyToPage: function() {
      if (!EdgefallStorage.restored) return;
      if (EdgefallStorage.copying) {
        EdgefallStorage.copyAgain = true;
        return;
      }
      EdgefallStorage.copying = true;
      // Once the code that flushed has returned to the browser: an atomic replace renames its temporary
      // file after flushing it, and the copy takes what the folder then holds.
      queueMicrotask(function() {
        FS.syncfs(false, function(error) {
          EdgefallStorage.copying = false;
          if (error) err('edgefall: the browser\'s storage refused a save (' + error + '); the next save tries again');
          if (EdgefallStorage.copyAgain) {
            EdgefallStorage.copyAgain = false;
            EdgefallStorage.copyToPage();
          }
        });
      });
    },
  },

  // Writes the data folder's path (at most `size` bytes with its end) and returns its length; 0 where the
  // page's storage could not be read, and under node.
  ef_page_storage_folder__deps: ['$EdgefallStorage'],
  ef_page_storage_folder: function(buffer, size) {
    if (!EdgefallStorage.restored) return 0;
    return stringToUTF8(EdgefallStorage.root, buffer, size);
  },

  // Has the page's storage take a copy of the data folder soon (nothing under node).
  ef_page_storage_copy__deps: ['$EdgefallStorage'],
  ef_page_storage_copy: function() {
    EdgefallStorage.copyToPage();
  },

  // This program's process number: node's, or in a page one drawn when the page started (a page is one
  // process; the browser gives it no number).
  $EdgefallProcess: {
    pageId: 0,
  },
  ef_process_id__deps: ['$EdgefallProcess'],
  ef_process_id: function() {
    if (typeof process == 'object' && process.pid) return process.pid;
    if (!EdgefallProcess.pageId) EdgefallProcess.pageId = 1 + Math.floor(Math.random() * 0x7ffffffe);
    return EdgefallProcess.pageId;
  },

  // 1 when process `id` runs: under node as the system says (EPERM: another user's); in a page only the
  // page itself.
  ef_process_is_running__deps: ['ef_process_id'],
  ef_process_is_running: function(id) {
    if (typeof process == 'object' && process.pid) {
      try {
        process.kill(id, 0);
        return 1;
      } catch (e) {
        return e.code == 'EPERM' ? 1 : 0;
      }
    }
    return id == _ef_process_id() ? 1 : 0;
  },

  // Opens `url` in a new tab, with no way back to this page; 0 where there is no page to open it from.
  ef_open_in_new_tab: function(url) {
    if (typeof window != 'object' || typeof window.open != 'function') return 0;
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  },

  // Writes the folder the program was loaded from (at most `size` bytes with its end) and returns its
  // length: under node the folder of its .js file; in a page the root of its file system, where the page
  // puts its data package.
  ef_program_folder: function(buffer, size) {
    var folder = '/';
    if (typeof process == 'object' && process.versions && process.versions.node) folder = __dirname;
    return stringToUTF8(folder, buffer, size);
  },
});
