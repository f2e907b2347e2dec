// Before the program starts: the saved progress folder is mounted on the browser's storage
// (IndexedDB) and read back, so the store opens what the last visit left.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('still-standing-saved-progress');
  FS.syncfs(true, function(error) {
    if (error)
      console.warn('still-standing: the saved progress could not be read from the browser: ' + error);
    removeRunDependency('still-standing-saved-progress');
  });
});
