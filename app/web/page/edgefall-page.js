// The page around the game: checks for WebGL 2, turns the few page parameters it allows into the
// runner's flags, shows a loading bar while the data downloads and a message when the game cannot run,
// then loads the data package (edgefall-data.js, which fetches edgefall.data) and the game (edgefall.js).
'use strict';

(function () {
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var status = loading.querySelector('.status');
  var message = document.getElementById('message');

  function showMessage(text) {
    message.querySelector('.text').textContent = text;
    message.hidden = false;
    loading.hidden = true;
  }

  function hasWebGl2() {
    try {
      return !!document.createElement('canvas').getContext('webgl2');
    } catch (e) {
      return false;
    }
  }

  // The page parameters the game takes, each as one flag of the runner, and nothing else: a parameter can
  // name no file or folder, and a value is always one whole argument (--flag=value), never a flag of its own.
  //   ?analytics=URL   events are uploaded to URL (http or https; the runner refuses anything else)
  //   ?bot[&levels=N]  the autoplay bot plays N levels (default 1), at the headless frame length
  //   ?verbose         the game's log on the console, not only its warnings
  function runnerArguments(query) {
    var args = [];
    var endpoint = query.get('analytics');
    if (endpoint !== null) {
      if (!isWebAddress(endpoint)) throw new Error('the page parameter analytics=' + endpoint +
                                                   ' is not an http or https address');
      args.push('--analytics-endpoint=' + endpoint);
    }
    if (query.has('bot')) {
      args.push('--bot');
      var levels = query.get('levels');
      if (levels && /^[1-9][0-9]{0,2}$/.test(levels)) args.push('--levels=' + levels);
    }
    if (query.has('verbose')) args.push('--verbose');
    return args;
  }

  function isWebAddress(text) {
    try {
      var url = new URL(text);
      return url.protocol == 'http:' || url.protocol == 'https:';
    } catch (e) {
      return false;
    }
  }

  // "Downloading data... (LOADED/TOTAL)" from the data package's loader.
  function showProgress(text) {
    var counts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (counts && Number(counts[2]) > 0) {
      var percent = Math.min(100, Math.round((100 * Number(counts[1])) / Number(counts[2])));
      fill.style.width = percent + '%';
      loading.setAttribute('aria-valuenow', String(percent));
      status.textContent = 'Loading… ' + percent + '%';
    } else if (text) {
      status.textContent = 'Starting…';
    }
  }

  // The game's log: its warnings as warnings, its errors (and the runner's own "edgefall: ..." lines)
  // as errors, which a failure to start also shows on the page.
  function printError(line) {
    if (/^\[(debug|info)\]/.test(line)) console.info(line);
    else if (/^\[warning\]/.test(line)) console.warn(line);
    else if (/^(\[error\]|edgefall: )/.test(line)) {
      console.error(line);
      if (!Module.framesDrawn) showMessage(line.replace(/^edgefall: /, ''));
    } else console.warn(line);
  }

  if (!hasWebGl2()) {
    showMessage('Edgefall needs WebGL 2, which this browser does not offer (or has switched off). ' +
                'Try a current Chrome, Firefox, Edge or Safari.');
    return;
  }

  window.addEventListener('error', function (event) {
    showMessage('Edgefall stopped: ' + (event.message || 'an error in the page'));
  });

  var canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function () {
    showMessage('The browser took the graphics away from Edgefall. Reload the page to play on.');
  });

  var args;
  try {
    args = runnerArguments(new URLSearchParams(window.location.search));
  } catch (e) {
    showMessage('Edgefall cannot start: ' + e.message + '.');
    return;
  }

  var Module = {
    canvas: canvas,
    arguments: args,
    framesDrawn: 0,
    firstFrameAt: null,  // performance.now() at the first frame drawn
    print: function (line) {
      console.log(line);
    },
    printErr: printError,
    setStatus: showProgress,
    // Called by the game after each frame it draws.
    onGameFrame: function (frames) {
      Module.framesDrawn = frames;
      if (Module.firstFrameAt === null) {
        Module.firstFrameAt = performance.now();
        loading.hidden = true;
      }
    },
    onAbort: function (what) {
      showMessage('Edgefall stopped: ' + what);
    },
  };
  window.Module = Module;

  // In order: the data package's loader registers itself with Module before the game starts.
  ['edgefall-data.js', 'edgefall.js'].forEach(function (source) {
    var script = document.createElement('script');
    script.src = source;
    script.async = false;
    script.onerror = function () {
      showMessage('Edgefall could not be downloaded (' + source + '). Check the connection and reload.');
    };
    document.body.appendChild(script);
  });
})();
