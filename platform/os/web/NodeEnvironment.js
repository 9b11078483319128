// Linked before the programs that node runs (--pre-js, cmake/WebBuild.cmake): they see node's environment
// (HOME, XDG_DATA_HOME, TMPDIR, EDGEFALL_ANALYTICS_URL, ...) as a native program sees its own, where
// Emscripten would give them a made-up one (HOME=/home/web_user).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (typeof ENV != 'undefined') Object.assign(ENV, process.env);
});
